/*
 * Turns note tables into seamless stereo loops. Menu and Play fill an Arrangement, and Perform
 * walks its bars, synthesising each note or drum hit as a mono buffer and placing it in a Loop by
 * time, gain and pan. Echo runs once everything is in place, because it reads the whole loop, and
 * the two channels are then moved out as the result. Render is the entry point that calls a song's
 * function and levels what it returns.
 */
#include "Music.h"

#include <algorithm>
#include <array>

namespace sound {

namespace {

struct Note {
  double beat;   // start within the bar
  int pitch;     // MIDI note
  double beats;  // length
};

struct Bar {
  std::vector<int> chord;  // pad voicing
  int bass;                // root
  std::vector<Note> melody;
};

struct Arrangement {
  double bpm;
  std::vector<Bar> bars;
  bool driving;  // the play loop: busier bass, an arpeggio and a backbeat
};

// A loop being written: every sample lands modulo the loop's length.
class Loop {
 public:
  // The right channel takes its size from the left, which works because members are initialised in
  // declaration order: left must stay declared before right.
  Loop(double seconds, int sampleRate)
      : rate(sampleRate), left(static_cast<size_t>(seconds * sampleRate)), right(left.size()) {}
  void Add(double atSeconds, const Buffer& part, double gain, double pan) {
    // Equal-power panning: the squares of the two gains add up to gain squared at every position.
    // Pan -1 is all left, 0 gives each side about 0.707 of the gain, and 1 is all right.
    const double l = gain * std::cos((pan + 1) * M_PI / 4), r = gain * std::sin((pan + 1) * M_PI / 4);
    const size_t start = static_cast<size_t>(std::lround(atSeconds * rate));
    for (size_t i = 0; i < part.size(); ++i) {
      const size_t at = (start + i) % left.size();
      const double fade = TailFade(i, part.size(), rate);
      left[at] += part[i] * l * fade;
      right[at] += part[i] * r * fade;
    }
  }
  int rate;
  Buffer left, right;
};

// The note outlasts its bar by 0.6 s and its 0.7 s release starts 0.1 s before the bar ends, so
// one chord fades out while the next fades in.
Buffer PadNote(double hz, double seconds, double detuneCents, int rate) {
  Buffer out = Silence(seconds + 0.6, rate);
  Phase phase;
  LowPass filter;
  // An octave is 1200 cents, so -7 cents multiplies the pitch by about 0.996; against the +7 voice
  // this gives a slow beating.
  const double tuned = hz * std::pow(2.0, detuneCents / 1200.0);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double raw = Saw(phase.Step(tuned, rate), tuned, 2500);
    out[i] = filter.Process(raw, 900, rate) * Gate(t, seconds + 0.6, 0.35, 0.7);
  }
  return out;
}

Buffer BassNote(double hz, double seconds, int rate) {
  Buffer out = Silence(seconds, rate);
  Phase phase;
  LowPass filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double p = phase.Step(hz, rate);
    const double tone = Sine(p) + 0.35 * filter.Process(Triangle(p, hz, 2000), 700, rate);
    // The decay scales with the note's length and has not died out by its end, so the gate closes
    // the last 0.04 s to avoid a click.
    out[i] = tone * AttackDecay(t, 0.006, seconds * 0.7) * Gate(t, seconds, 0, 0.04);
  }
  return out;
}

// A soft music-box bell.
Buffer MelodyNote(double hz, double seconds, int rate) {
  // The bell rings 0.8 s past its written length, over the following notes.
  Buffer out = Silence(seconds + 0.8, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = (Bell(t, hz, 2.0, 0.9, 0.45) + 0.2 * Bell(t, hz * 3.0, 1.0, 0.2, 0.2)) *
             Gate(t, seconds + 0.8, 0.004, 0.3);
  }
  return out;
}

Buffer ArpNote(double hz, double seconds, int rate) {
  Buffer out = Silence(seconds, rate);
  Phase phase;
  LowPass filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The cutoff drops from 4400 Hz towards 900 Hz within a fraction of a second, which gives the
    // bright pluck at the start.
    const double cutoff = 900 + 3500 * std::exp(-t / 0.05);
    out[i] = filter.Process(Triangle(phase.Step(hz, rate), hz, 6000), cutoff, rate) *
             AttackDecay(t, 0.003, 0.09) * Gate(t, seconds, 0, 0.02);
  }
  return out;
}

Buffer Kick(int rate) {
  Buffer out = Silence(0.3, rate);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch falls from 138 Hz towards 48 Hz; stepping the phase sample by sample keeps the
    // wave continuous while the frequency changes.
    out[i] = Sine(phase.Step(48 + 90 * std::exp(-t / 0.025), rate)) * AttackDecay(t, 0.002, 0.09);
  }
  return out;
}

Buffer Hat(uint64_t seed, double decay, int rate) {
  Buffer out = Silence(0.08, rate);
  Noise noise(seed);
  StateVariable filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    filter.Process(noise.Next(), 7500, 0.8, rate);
    out[i] = filter.high * AttackDecay(t, 0.001, decay);
  }
  return out;
}

Buffer Snare(uint64_t seed, int rate) {
  Buffer out = Silence(0.25, rate);
  Noise noise(seed);
  StateVariable filter;
  Phase body;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    filter.Process(noise.Next(), 2200, 0.9, rate);
    // The 190 Hz body has its own faster fade, so it colours the hit and leaves the tail to the
    // noise.
    out[i] = (filter.band * 1.4 + 0.4 * Sine(body.Step(190, rate)) * std::exp(-t / 0.03)) *
             AttackDecay(t, 0.001, 0.06);
  }
  return out;
}

// A ping-pong echo run round the loop until it settles, so it carries across the seam.
void Echo(Loop& loop, double delaySeconds, double feedback, double wet) {
  const size_t n = loop.left.size();
  const size_t delay = static_cast<size_t>(delaySeconds * loop.rate);
  Buffer echoLeft(n, 0.0), echoRight(n, 0.0);
  LowPass darkenLeft, darkenRight;
  // Each pass overwrites the echo rather than adding to it. In the first pass, the opening samples
  // look back at an echo still silent at the loop's end; later passes find the previous pass's
  // values there. The dry loop stays untouched until the passes are done.
  for (int pass = 0; pass < 4; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      // Adding n before subtracting keeps the unsigned index from going below zero: with n = 100,
      // delay = 30 and i = 10 it reads sample 80.
      const size_t from = (i + n - delay % n) % n;
      // Each channel's echo feeds the other's: the repeats bounce from side to side.
      echoLeft[i] = darkenLeft.Process(loop.right[from] + feedback * echoRight[from], 3500, loop.rate);
      echoRight[i] = darkenRight.Process(loop.left[from] + feedback * echoLeft[from], 3500, loop.rate);
    }
  }
  for (size_t i = 0; i < n; ++i) {
    loop.left[i] += wet * echoLeft[i];
    loop.right[i] += wet * echoRight[i];
  }
}

Stereo Perform(const Arrangement& song, int rate) {
  // Bars are fixed at four beats. At 88 bpm a beat lasts about 0.68 s, so eight bars make a loop
  // of roughly 21.8 s.
  const double beat = 60.0 / song.bpm;
  const double barSeconds = 4 * beat;
  Loop loop(barSeconds * static_cast<double>(song.bars.size()), rate);
  for (size_t b = 0; b < song.bars.size(); ++b) {
    const Bar& bar = song.bars[b];
    const double start = barSeconds * static_cast<double>(b);
    // Pad: two voices a few cents apart on each chord note, spread left and right.
    for (size_t v = 0; v < bar.chord.size(); ++v) {
      const double hz = NoteHz(bar.chord[v]);
      loop.Add(start, PadNote(hz, barSeconds, -7, rate), 0.07, -0.6);
      loop.Add(start, PadNote(hz, barSeconds, +7, rate), 0.07, 0.6);
    }
    // Bass: roots on the beats (and eighth-note pulses with octave jumps when driving).
    if (song.driving) {
      for (int e = 0; e < 8; ++e) {
        const int pitch = bar.bass + ((e % 2 == 1) ? 12 : 0);
        loop.Add(start + e * beat / 2, BassNote(NoteHz(pitch), beat / 2 * 0.95, rate), 0.26, 0);
      }
    } else {
      // Each pair is a start beat and a length in beats; together they fill the bar, and the short
      // note at 1.5 jumps up an octave.
      const double pattern[][2] = {{0, 1.5}, {1.5, 0.5}, {2, 1.5}, {3.5, 0.5}};
      for (const auto& step : pattern)
        loop.Add(start + step[0] * beat,
                 BassNote(NoteHz(bar.bass + (step[0] == 1.5 ? 12 : 0)), step[1] * beat, rate), 0.3, 0);
    }
    for (const Note& note : bar.melody)
      loop.Add(start + note.beat * beat, MelodyNote(NoteHz(note.pitch), note.beats * beat, rate), 0.2, 0.15);
    if (song.driving) {
      // A quiet sixteenth-note arpeggio over the chord, an octave up.
      for (int s = 0; s < 16; ++s) {
        // The step cycles through the chord, so a three-note chord shifts against the groups of
        // four sixteenths. The chord must not be empty, or the modulo would divide by zero.
        const int pitch = bar.chord[static_cast<size_t>(s) % bar.chord.size()] + 12;
        loop.Add(start + s * beat / 4, ArpNote(NoteHz(pitch), beat / 4, rate), 0.06, -0.35);
      }
    }
    // Drums: kick on one and three, a backbeat when driving, light hats on the off-beats.
    for (int k : {0, 2}) loop.Add(start + k * beat, Kick(rate), song.driving ? 0.32 : 0.22, 0);
    // The seed is built from bar and beat, so each hit in these eight-bar songs gets its own noise
    // while staying repeatable.
    if (song.driving)
      for (int k : {1, 3}) loop.Add(start + k * beat, Snare(1000 + b * 4 + k, rate), 0.11, 0.05);
    for (int h = 0; h < 8; ++h) {
      const bool offBeat = h % 2 == 1;
      if (!offBeat && !song.driving) continue;
      loop.Add(start + h * beat / 2, Hat(2000 + b * 8 + h, offBeat ? 0.03 : 0.015, rate),
               (offBeat ? 0.05 : 0.025) * (song.driving ? 1.0 : 0.7), 0.3);
    }
  }
  // The delay is three sixteenths, about 0.40 s at 112 bpm, so the repeats stay on the rhythmic
  // grid.
  Echo(loop, beat * 0.75, 0.35, 0.22);
  return {std::move(loop.left), std::move(loop.right)};
}

// A calm loop in C major for the menus: C Am F G C Em F G.
Stereo Menu(int rate) {
  Arrangement song{88, {}, false};
  // Each row holds the pad chord, the bass root and the melody as start, pitch and length. The
  // melody lengths in each bar add up to four beats.
  song.bars = {
      {{60, 64, 67}, 48, {{0, 76, 1}, {1, 79, 1}, {2, 81, 0.5}, {2.5, 79, 1.5}}},
      {{57, 60, 64}, 45, {{0, 76, 1}, {1, 72, 1}, {2, 74, 2}}},
      {{57, 60, 65}, 41, {{0, 72, 0.5}, {0.5, 74, 0.5}, {1, 76, 1}, {2, 81, 1}, {3, 79, 1}}},
      {{55, 59, 62}, 43, {{0, 74, 1.5}, {1.5, 71, 0.5}, {2, 74, 2}}},
      {{60, 64, 67}, 48, {{0, 76, 1}, {1, 79, 1}, {2, 84, 1}, {3, 81, 1}}},
      {{55, 59, 64}, 40, {{0, 79, 1.5}, {1.5, 76, 0.5}, {2, 74, 1}, {3, 76, 1}}},
      {{57, 60, 65}, 41, {{0, 81, 1}, {1, 79, 0.5}, {1.5, 76, 0.5}, {2, 72, 2}}},
      {{55, 59, 62, 67}, 43, {{0, 74, 1}, {1, 76, 0.5}, {1.5, 74, 0.5}, {2, 71, 1}, {3, 74, 1}}},
  };
  return Perform(song, rate);
}

// A brighter, driving loop in A minor for play: Am F C G Am F C E.
Stereo Play(int rate) {
  Arrangement song{112, {}, true};
  // The last bar's E major chord contains G sharp (56), which leads back to the A minor of the
  // first bar when the loop repeats.
  song.bars = {
      {{57, 60, 64}, 45, {{0, 81, 1}, {1, 84, 0.5}, {1.5, 81, 0.5}, {2, 76, 2}}},
      {{57, 60, 65}, 41, {{0, 84, 1}, {1, 81, 1}, {2, 79, 1}, {3, 81, 1}}},
      {{55, 60, 64}, 48, {{0, 76, 1.5}, {1.5, 79, 0.5}, {2, 76, 1}, {3, 74, 1}}},
      {{55, 59, 62}, 43, {{0, 79, 1}, {1, 74, 1}, {2, 76, 0.5}, {2.5, 79, 1.5}}},
      {{57, 60, 64}, 45, {{0, 81, 1}, {1, 84, 0.5}, {1.5, 86, 0.5}, {2, 88, 2}}},
      {{57, 60, 65}, 41, {{0, 86, 1}, {1, 84, 1}, {2, 81, 2}}},
      {{55, 60, 64}, 48, {{0, 79, 1}, {1, 76, 1}, {2, 79, 0.5}, {2.5, 81, 1.5}}},
      {{56, 59, 64}, 40, {{0, 80, 1}, {1, 83, 1}, {2, 76, 2}}},
  };
  return Perform(song, rate);
}

}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {{"MenuLoop", Menu}, {"PlayLoop", Play}};
  return songs;
}

Stereo Render(const Song& song) {
  Stereo out = song.make(kMusicRate);
  RemoveDc(out.left);
  RemoveDc(out.right);
  // Both channels share one peak and one factor, which preserves the stereo balance. The edges are
  // not faded here, since that would leave a dip at the seam.
  const double peak = std::max(PeakOf(out.left), PeakOf(out.right));
  if (peak > 0) {
    for (double& s : out.left) s *= 0.8 / peak;
    for (double& s : out.right) s *= 0.8 / peak;
  }
  return out;
}

}  // namespace sound
