/*
 * Turns RGBA frames into a video file. Open builds the container, codec, scaler and buffers and
 * writes the header; each Write converts one frame, hands it to the codec and moves the packets
 * that are ready into the file; Finish flushes the codec, writes the trailer and frees everything.
 * The FFmpeg objects are members shared by these calls, and headerWritten marks the span in which
 * Write and Finish are accepted.
 */
#include "platform/video/ffmpeg/FfmpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "platform/video/VideoDecoder.h"
#include "platform/video/ffmpeg/FfmpegDecoder.h"

namespace engine {

namespace {

std::string EncoderError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

FfmpegEncoder::~FfmpegEncoder() {
  Release();
}

// Works from any stage of a half-finished Open and leaves null pointers behind, so it can be
// called repeatedly. The output is closed before the context that holds its pointer is freed. The
// stream belongs to that context and is only cleared. The frame count is left alone, so
// FramesWritten still answers after Finish.
void FfmpegEncoder::Release() {
  if (format && !(format->oformat->flags & AVFMT_NOFILE)) avio_closep(&format->pb);
  avformat_free_context(format);
  format = nullptr;
  stream = nullptr;
  avcodec_free_context(&codec);
  av_frame_free(&frame);
  av_packet_free(&packet);
  sws_freeContext(scaler);
  scaler = nullptr;
  headerWritten = false;
}

bool FfmpegEncoder::Open(const std::string& path, int w, int h, int framesPerSecond, std::string& error,
                         int quality) {
  QuietLibraryLog();
  Release();
  written = 0;
  // YUV 4:2:0 keeps one chroma sample for each 2 by 2 block of pixels: 640 by 360 gives chroma
  // planes of 320 by 180, while a width of 641 is refused.
  if (w <= 0 || h <= 0 || w % 2 || h % 2 || framesPerSecond <= 0) {
    error = "the size must be even and the frame rate positive";
    return false;
  }
  width = w;
  height = h;
  // With no format named, libavformat picks the container from the file name's extension.
  int result = avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str());
  if (result < 0 || !format) {
    error = "no container for '" + path + "': " + EncoderError(result);
    return false;
  }
  const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
  stream = encoder ? avformat_new_stream(format, nullptr) : nullptr;
  codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
  if (!stream || !codec) {
    error = "no MPEG-4 encoder";
    Release();
    return false;
  }
  codec->width = width;
  codec->height = height;
  // One tick is one frame, so the frame number serves as the timestamp: at 25 frames per second,
  // frame 50 is shown at 2 seconds.
  codec->time_base = AVRational{1, framesPerSecond};
  codec->framerate = AVRational{framesPerSecond, 1};
  codec->pix_fmt = AV_PIX_FMT_YUV420P;
  // Asks for a key frame about once a second, which bounds how far a seek has to decode.
  codec->gop_size = framesPerSecond;
  // A fixed quantiser: the same quality on every frame, whatever the motion.
  codec->flags |= AV_CODEC_FLAG_QSCALE;
  // The value is a quantiser, so a smaller number means finer pictures and a larger file; the
  // factor converts it to the lambda units this field uses.
  codec->global_quality = FF_QP2LAMBDA * quality;
  // Such containers store the codec's setup data once in their own header. The flag has to be set
  // before avcodec_open2, which produces that data.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if ((result = avcodec_open2(codec, encoder, nullptr)) < 0 ||
      (result = avcodec_parameters_from_context(stream->codecpar, codec)) < 0) {
    error = "cannot open the encoder: " + EncoderError(result);
    Release();
    return false;
  }
  // Only a suggestion: writing the header may replace it with a time base the container prefers,
  // so Drain rescales every packet.
  stream->time_base = codec->time_base;
  if (!(format->oformat->flags & AVFMT_NOFILE) &&
      (result = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
    error = "cannot write '" + path + "': " + EncoderError(result);
    Release();
    return false;
  }
  if ((result = avformat_write_header(format, nullptr)) < 0) {
    error = "cannot write the header: " + EncoderError(result);
    Release();
    return false;
  }
  headerWritten = true;
  // The cast comes first so that the product is computed in size_t. A 640 by 360 frame takes
  // 921600 bytes, plus the slack.
  input.assign(static_cast<size_t>(width) * height * 4 + VideoDecoder::kConvertSlack, 0);
  frame = av_frame_alloc();
  packet = av_packet_alloc();
  scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                          nullptr, nullptr, nullptr);
  if (!frame || !packet || !scaler) {
    error = "out of memory";
    Release();
    return false;
  }
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = width;
  frame->height = height;
  // The frame's format, width and height must already be set, as the buffer's size is worked out
  // from them.
  if ((result = av_frame_get_buffer(frame, 0)) < 0) {
    error = "out of memory: " + EncoderError(result);
    Release();
    return false;
  }
  return true;
}

bool FfmpegEncoder::Write(const uint8_t* rgba, std::string& error) {
  if (!headerWritten || !frame) {
    error = "the encoder is not open";
    return false;
  }
  // The encoder may still hold the last frame's buffer.
  int result = av_frame_make_writable(frame);
  if (result < 0) {
    error = EncoderError(result);
    return false;
  }
  // The converter reads whole blocks of pixels, past the end of a row that is not a whole number of
  // blocks wide: it reads from a padded copy.
  std::memcpy(input.data(), rgba, static_cast<size_t>(width) * height * 4);
  // RGBA is a single packed plane. Rows follow each other without gaps, in the caller's buffer as
  // well, since it was copied as one block.
  const uint8_t* planes[4] = {input.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler, planes, strides, 0, height, frame->data, frame->linesize);
  frame->pts = written;
  if ((result = avcodec_send_frame(codec, frame)) < 0) {
    error = "the encoder refused a frame: " + EncoderError(result);
    return false;
  }
  // Counted only once the codec has accepted the frame, so a refused one leaves no gap in the
  // timestamps.
  ++written;
  return Drain(error);
}

// Moves the ready packets into the file, which may be none or several for one frame sent. EAGAIN
// means the codec wants more input and EOF that its flush is complete; both end the loop normally,
// so Write and Finish can share it.
bool FfmpegEncoder::Drain(std::string& error) {
  for (;;) {
    const int result = avcodec_receive_packet(codec, packet);
    if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
    if (result < 0) {
      error = "encoding failed: " + EncoderError(result);
      return false;
    }
    // Without a duration the container loses the last frame.
    packet->duration = 1;
    // Converts timestamps and duration together: from a base of 1/25 to one of 1/12800, a
    // timestamp of 3 becomes 1536 and the duration of 1 becomes 512.
    av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
    packet->stream_index = stream->index;
    const int wrote = av_interleaved_write_frame(format, packet);
    av_packet_unref(packet);
    if (wrote < 0) {
      error = "cannot write a frame: " + EncoderError(wrote);
      return false;
    }
  }
}

bool FfmpegEncoder::Finish(std::string& error) {
  if (!headerWritten) {
    error = "the encoder is not open";
    return false;
  }
  // A null frame starts the flush: the codec gives up the packets it was holding back and takes no
  // further frames.
  avcodec_send_frame(codec, nullptr);
  bool ok = Drain(error);
  // The trailer is attempted even after a failed drain, but the drain's error is the one reported.
  const int result = av_write_trailer(format);
  if (result < 0 && ok) {
    error = "cannot finish the file: " + EncoderError(result);
    ok = false;
  }
  Release();
  return ok;
}

}  // namespace engine
