#include "platform/video/ffmpeg/FfmpegDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "platform/video/VideoDecoder.h"
#include "platform/video/ffmpeg/ModuleLog.h"

namespace engine {

namespace {

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

void QuietLibraryLog() {
  // FFmpeg prints its own view of every problem to stderr; the reasons come back as error codes and
  // go to the engine's log from there.
  static const bool once = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
  }();
  (void)once;
}

FfmpegDecoder::~FfmpegDecoder() {
  Close();
}

void FfmpegDecoder::Close() {
  sws_freeContext(scaler);
  scaler = nullptr;
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&codec);
  avformat_close_input(&format);
  stream = -1;
  width = height = 0;
  draining = false;
  decodedFrames = 0;
}

bool FfmpegDecoder::Open(const std::string& file, std::string& error) {
  QuietLibraryLog();
  Close();
  path = file;
  int result = avformat_open_input(&format, file.c_str(), nullptr, nullptr);
  if (result < 0) {
    error = "cannot open: " + AvError(result);
    return false;
  }
  if ((result = avformat_find_stream_info(format, nullptr)) < 0) {
    error = "cannot read the streams: " + AvError(result);
    Close();
    return false;
  }
  const AVCodec* decoder = nullptr;
  stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
  if (stream < 0 || !decoder) {
    error = stream == AVERROR_DECODER_NOT_FOUND ? "no decoder for its video" : "it holds no video";
    Close();
    return false;
  }
  const AVStream* video = format->streams[stream];
  codec = avcodec_alloc_context3(decoder);
  if (!codec || avcodec_parameters_to_context(codec, video->codecpar) < 0) {
    error = "cannot set up the decoder";
    Close();
    return false;
  }
  if ((result = avcodec_open2(codec, decoder, nullptr)) < 0) {
    error = "cannot open the decoder: " + AvError(result);
    Close();
    return false;
  }
  width = codec->width;
  height = codec->height;
  if (width <= 0 || height <= 0) {
    error = "its video has no size";
    Close();
    return false;
  }
  const AVRational rate = av_guess_frame_rate(format, const_cast<AVStream*>(video), nullptr);
  frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
  timeBase = av_q2d(video->time_base);
  startTime = video->start_time != AV_NOPTS_VALUE ? static_cast<double>(video->start_time) * timeBase : 0;
  converted.assign(static_cast<size_t>(width) * height * 4 + VideoDecoder::kConvertSlack, 0);
  packet = av_packet_alloc();
  frame = av_frame_alloc();
  if (!packet || !frame) {
    error = "out of memory";
    Close();
    return false;
  }
  return true;
}

bool FfmpegDecoder::NextFrame(uint8_t* rgba) {
  if (!codec) return false;
  for (;;) {
    int result = avcodec_receive_frame(codec, frame);
    if (result == 0) {
      const int64_t stamp = frame->best_effort_timestamp;
      // A frame without a time stamp follows the one before it.
      frameTime = stamp != AV_NOPTS_VALUE ? static_cast<double>(stamp) * timeBase - startTime
                                          : static_cast<double>(decodedFrames) / frameRate;
      ++decodedFrames;
      const bool converted = Convert(rgba);
      av_frame_unref(frame);
      return converted;
    }
    if (result == AVERROR_EOF) return false;
    if (result != AVERROR(EAGAIN)) {
      ModuleLog(LogLevel::Error, "VideoDecoder: cannot decode '{}': {}", path, AvError(result));
      return false;
    }
    if (draining) return false;
    result = av_read_frame(format, packet);
    if (result < 0) {
      // The end of the file (or a read error): the decoder gives up the frames it still holds.
      if (result != AVERROR_EOF)
        ModuleLog(LogLevel::Warning, "VideoDecoder: reading '{}' stopped: {}", path, AvError(result));
      draining = true;
      avcodec_send_packet(codec, nullptr);
      continue;
    }
    if (packet->stream_index == stream) {
      result = avcodec_send_packet(codec, packet);
      if (result < 0 && result != AVERROR(EAGAIN))
        ModuleLog(LogLevel::Warning, "VideoDecoder: a packet of '{}' was refused: {}", path, AvError(result));
    }
    av_packet_unref(packet);
  }
}

bool FfmpegDecoder::Convert(uint8_t* rgba) {
  // The converter is made for the first frame (and again only if the frames change format or size).
  scaler =
      sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                           width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
  if (!scaler) {
    ModuleLog(LogLevel::Error, "VideoDecoder: cannot convert the frames of '{}'", path);
    return false;
  }
  // The converter writes whole blocks of pixels, past the end of a row that is not a whole number of
  // blocks wide: it fills a padded buffer of the decoder's, and the frame is copied out exactly.
  const size_t bytes = static_cast<size_t>(width) * height * 4;
  uint8_t* planes[4] = {converted.data(), nullptr, nullptr, nullptr};
  int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
  std::memcpy(rgba, converted.data(), bytes);
  return true;
}

bool FfmpegDecoder::Rewind() {
  if (!codec) return false;
  const int64_t start = format->streams[stream]->start_time;
  const int result = av_seek_frame(format, stream, start != AV_NOPTS_VALUE ? start : 0, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(codec);
  draining = false;
  decodedFrames = 0;
  if (result < 0) {
    ModuleLog(LogLevel::Warning, "VideoDecoder: cannot go back to the start of '{}': {}", path,
              AvError(result));
    return false;
  }
  return true;
}

}  // namespace engine
