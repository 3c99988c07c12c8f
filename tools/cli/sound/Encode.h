// Encode: sound files as bytes: 16-bit mono WAV for effects, Ogg Vorbis for music. Both come out the
// same on every run: the WAV header is written here, and the Ogg stream's serial number (which the
// library draws from the clock) is replaced by a fixed one, with the page checksums recomputed.
#pragma once

#include <string>

#include "Music.h"
#include "Synth.h"

namespace sound {

std::string EncodeWav(const Buffer& mono, int rate);
// `quality` is libsndfile's Vorbis quality, 0 (smallest) to 1 (best). Empty on failure.
std::string EncodeOgg(const Stereo& stereo, int rate, double quality);

}  // namespace sound
