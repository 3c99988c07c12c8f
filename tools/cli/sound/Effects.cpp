#include "Effects.h"

#include <algorithm>

namespace sound {

namespace {

// A short struck note: FM bell plus a quiet octave partial for sparkle.
Buffer Chime(double hz, double seconds, double decay, int rate, double ratio = 3.5, double index = 1.2) {
  Buffer out = Silence(seconds, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    out[i] = Bell(t, hz, ratio, index, decay) + 0.25 * Bell(t, hz * 2.0, 1.0, 0.3, decay * 0.6);
  }
  return out;
}

// A plucked note: band-limited triangle through a closing low-pass, fast decay.
Buffer Pluck(double hz, double seconds, double decay, int rate) {
  Buffer out = Silence(seconds, rate);
  Phase phase;
  LowPass filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double cutoff = 600 + 5000 * std::exp(-t / (decay * 0.5));
    out[i] =
        filter.Process(Triangle(phase.Step(hz, rate), hz, 7000), cutoff, rate) * AttackDecay(t, 0.003, decay);
  }
  return out;
}

// A gliding sine with a soft envelope (pitch in Hz from `from` to `to`, exponential glide).
Buffer Glide(double from, double to, double seconds, double attack, double release, int rate) {
  Buffer out = Silence(seconds, rate);
  Phase phase, vibrato;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = from * std::pow(to / from, t / seconds) * (1.0 + 0.006 * Sine(vibrato.Step(6.0, rate)));
    const double p = phase.Step(hz, rate);
    out[i] = (Sine(p) + 0.3 * Sine(2 * p) + 0.12 * Sine(3 * p)) * Gate(t, seconds, attack, release);
  }
  return out;
}

// Filtered noise with its own envelope; `fromHz` to `toHz` sweeps the band.
Buffer NoiseBurst(double seconds, double fromHz, double toHz, double q, double attack, double decay,
                  uint64_t seed, int rate) {
  Buffer out = Silence(seconds, rate);
  Noise noise(seed);
  StateVariable filter;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double cutoff = fromHz * std::pow(toHz / fromHz, t / seconds);
    filter.Process(noise.Next(), cutoff, q, rate);
    out[i] = filter.band * AttackDecay(t, attack, decay);
  }
  return out;
}

// A low drum-like thump: a sine falling in pitch.
Buffer Thump(double fromHz, double toHz, double seconds, double decay, int rate) {
  Buffer out = Silence(seconds, rate);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = toHz + (fromHz - toHz) * std::exp(-t / 0.03);
    out[i] = Sine(phase.Step(hz, rate)) * AttackDecay(t, 0.001, decay);
  }
  return out;
}

// ---- The effects --------------------------------------------------------------------------------

// A soft, rounded tick: a quick high sine pop over a tiny filtered click.
Buffer ButtonClick(int rate) {
  Buffer out = Silence(0.07, rate);
  Phase phase;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = 1500 + 900 * std::exp(-t / 0.004);
    out[i] = Sine(phase.Step(hz, rate)) * AttackDecay(t, 0.0008, 0.012);
  }
  Mix(out, NoiseBurst(0.02, 5000, 3000, 1.2, 0.0005, 0.003, 11, rate), 0, rate, 0.25);
  return out;
}

// Ready, go: a quick rising major arpeggio of plucks ending on a bright chime.
Buffer Start(int rate) {
  Buffer out;
  const double notes[] = {72, 76, 79};  // C5 E5 G5
  for (int i = 0; i < 3; ++i) Mix(out, Pluck(NoteHz(notes[i]), 0.3, 0.12, rate), 0.07 * i, rate, 0.7);
  Mix(out, Chime(NoteHz(84), 0.45, 0.16, rate), 0.21, rate, 0.6);  // C6
  Mix(out, Glide(300, 900, 0.25, 0.15, 0.08, rate), 0, rate, 0.12);
  return out;
}

// A short fanfare: a bell arpeggio up to a held major chord.
Buffer Win(int rate) {
  Buffer out;
  const double run[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) Mix(out, Chime(NoteHz(run[i]), 0.5, 0.18, rate), 0.11 * i, rate, 0.55);
  const double chord[] = {72, 76, 79, 84, 88};  // C major, open voicing up to E6
  for (double note : chord) Mix(out, Chime(NoteHz(note), 1.0, 0.4, rate, 2.0, 0.8), 0.46, rate, 0.32);
  for (double note : {48.0, 60.0}) Mix(out, Pluck(NoteHz(note), 0.9, 0.35, rate), 0.46, rate, 0.5);
  return out;
}

// A gentle "aww": three falling minor notes, each drooping in pitch, on a soft saw through a low-pass.
Buffer Lose(int rate) {
  Buffer out;
  const double notes[] = {67, 63, 60};  // G4 Eb4 C4
  const double lengths[] = {0.24, 0.24, 0.6};
  double at = 0;
  for (int n = 0; n < 3; ++n) {
    Buffer note = Silence(lengths[n], rate);
    Phase phase, wobble;
    LowPass filter;
    for (size_t i = 0; i < note.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      const double droop = n == 2 ? std::pow(2.0, -1.5 * t / lengths[n] / 12.0) : 1.0;
      const double hz = NoteHz(notes[n]) * droop * (1.0 + 0.01 * Sine(wobble.Step(5.0, rate)));
      note[i] = filter.Process(Saw(phase.Step(hz, rate), hz, 4000), 1400, rate) *
                Gate(t, lengths[n], 0.02, n == 2 ? 0.35 : 0.06);
    }
    Mix(out, note, at, rate);
    at += lengths[n] * 0.92;
  }
  return out;
}

// The ball landing on a ring: a soft low thump with a hint of a tap.
Buffer Contact(int rate) {
  Buffer out = Thump(220, 110, 0.09, 0.025, rate);
  Mix(out, NoiseBurst(0.03, 2500, 1200, 1.0, 0.0005, 0.006, 23, rate), 0, rate, 0.3);
  return out;
}

// The ball bursting: a deep boom under a noise blast that darkens as it fades.
Buffer BallExplosion(int rate) {
  Buffer out = Thump(120, 45, 0.8, 0.22, rate);
  Mix(out, NoiseBurst(0.8, 5000, 250, 0.9, 0.002, 0.16, 37, rate), 0, rate, 1.6);
  Mix(out, NoiseBurst(0.25, 9000, 3000, 1.5, 0.001, 0.03, 41, rate), 0, rate, 0.5);
  return out;
}

// Smashing through while immortal: a heavy, bright crunch with a metallic ring (pitched up with combo).
Buffer BreakImmortal(int rate) {
  Buffer out = NoiseBurst(0.3, 3500, 900, 1.3, 0.001, 0.06, 53, rate);
  Mix(out, Thump(160, 70, 0.3, 0.07, rate), 0, rate, 0.8);
  Mix(out, Chime(NoteHz(76), 0.3, 0.09, rate, 1.41, 2.0), 0, rate, 0.35);  // inharmonic: metal
  return out;
}

// A ring piece breaking: a crisp glassy snap with a short pitched ping (pitched up with combo).
Buffer BreakMortal(int rate) {
  Buffer out = NoiseBurst(0.18, 6000, 2500, 2.0, 0.0008, 0.03, 61, rate);
  Mix(out, Chime(NoteHz(81), 0.22, 0.06, rate, 2.76, 1.0), 0.004, rate, 0.5);  // A5, glassy ratio
  Mix(out, Thump(200, 120, 0.1, 0.02, rate), 0, rate, 0.35);
  return out;
}

// Danger: two quick soft square beeps, the second a little higher.
Buffer LeniencyWarning(int rate) {
  Buffer out;
  for (int n = 0; n < 2; ++n) {
    Buffer beep = Silence(0.11, rate);
    Phase phase;
    LowPass filter;
    const double hz = n == 0 ? NoteHz(81) : NoteHz(83);  // A5 then B5
    for (size_t i = 0; i < beep.size(); ++i) {
      const double t = static_cast<double>(i) / rate;
      beep[i] =
          filter.Process(Square(phase.Step(hz, rate), hz, 6000), 3000, rate) * Gate(t, 0.11, 0.005, 0.03);
    }
    Mix(out, beep, 0.15 * n, rate);
  }
  return out;
}

// Power up: a rising sweep with a shimmering fifth, ending on a sparkle.
Buffer ComboStart(int rate) {
  Buffer out = Glide(260, 1040, 0.55, 0.05, 0.15, rate);
  Mix(out, Glide(390, 1560, 0.55, 0.05, 0.15, rate), 0, rate, 0.45);
  for (int i = 0; i < 4; ++i)
    Mix(out, Chime(NoteHz(84 + 3 * i), 0.25, 0.07, rate), 0.32 + 0.06 * i, rate, 0.3);
  return out;
}

// Power down: a falling sweep that softens away.
Buffer ComboEnd(int rate) {
  Buffer out = Glide(900, 260, 0.6, 0.01, 0.35, rate);
  Mix(out, Glide(1350, 390, 0.6, 0.01, 0.35, rate), 0, rate, 0.35);
  Mix(out, NoiseBurst(0.5, 2500, 400, 0.8, 0.05, 0.15, 71, rate), 0, rate, 0.5);
  return out;
}

// A new hero: a sparkling pentatonic run of bells, then a warm chord.
Buffer UnlockHero(int rate) {
  Buffer out;
  const double run[] = {79, 81, 84, 86, 88, 91};  // G5 A5 C6 D6 E6 G6
  for (int i = 0; i < 6; ++i) Mix(out, Chime(NoteHz(run[i]), 0.35, 0.1, rate), 0.06 * i, rate, 0.35);
  for (double note : {67.0, 72.0, 76.0, 79.0})
    Mix(out, Chime(NoteHz(note), 0.8, 0.3, rate, 1.0, 0.6), 0.36, rate, 0.3);
  Mix(out, Pluck(NoteHz(48), 0.7, 0.25, rate), 0.36, rate, 0.5);
  return out;
}

// A chest unlocking: a wooden knock and latch click, then a bright rising chord.
Buffer UnlockChest(int rate) {
  Buffer out = Thump(180, 90, 0.18, 0.05, rate);
  Mix(out, NoiseBurst(0.05, 1800, 900, 2.5, 0.0005, 0.01, 83, rate), 0, rate, 0.6);
  Mix(out, NoiseBurst(0.04, 4500, 3500, 3.0, 0.0005, 0.006, 89, rate), 0.12, rate, 0.5);  // latch
  const double chord[] = {74, 78, 81, 86};                                                // D major
  for (int i = 0; i < 4; ++i) Mix(out, Chime(NoteHz(chord[i]), 0.6, 0.22, rate), 0.2 + 0.04 * i, rate, 0.3);
  return out;
}

// Grabbing a gem: a bright two-note ding.
Buffer GetGems(int rate) {
  Buffer out = Chime(NoteHz(88), 0.15, 0.05, rate, 2.0, 0.7);           // E6
  Mix(out, Chime(NoteHz(95), 0.22, 0.08, rate, 2.0, 0.7), 0.05, rate);  // B6
  return out;
}

// The level-end chest opening: a lid thunk and a swelling rising arpeggio.
Buffer ChestOpen(int rate) {
  Buffer out = Thump(140, 70, 0.25, 0.07, rate);
  Mix(out, NoiseBurst(0.3, 600, 2400, 1.2, 0.04, 0.08, 97, rate), 0, rate, 0.6);  // the lid's swish
  const double run[] = {67, 71, 74, 79};                                          // G major
  for (int i = 0; i < 4; ++i) Mix(out, Pluck(NoteHz(run[i]), 0.35, 0.12, rate), 0.1 + 0.07 * i, rate, 0.5);
  Mix(out, Chime(NoteHz(86), 0.4, 0.14, rate), 0.38, rate, 0.35);
  return out;
}

// Gems at the level end: a quick cascade of coin-like pings.
Buffer LevelEndGem(int rate) {
  Buffer out;
  const double notes[] = {91, 88, 93, 96, 91};  // a bright scatter around G6
  for (int i = 0; i < 5; ++i)
    Mix(out, Chime(NoteHz(notes[i]), 0.2, 0.06, rate, 2.0, 0.9), 0.07 * i, rate, 0.45);
  return out;
}

// A key at the level end: a metallic double jingle.
Buffer LevelEndKey(int rate) {
  Buffer out;
  for (int i = 0; i < 2; ++i) {
    Mix(out, Chime(NoteHz(86 + i * 2), 0.35, 0.11, rate, 1.41, 1.8), 0.12 * i, rate, 0.4);
    Mix(out, Chime(NoteHz(93 + i * 2), 0.3, 0.08, rate, 2.41, 1.0), 0.12 * i + 0.015, rate, 0.25);
  }
  Mix(out, NoiseBurst(0.06, 7000, 5000, 3.0, 0.0005, 0.01, 101, rate), 0, rate, 0.2);
  return out;
}

// Nothing at the level end: a soft deflating puff and a low falling note.
Buffer LevelEndEmpty(int rate) {
  Buffer out = NoiseBurst(0.45, 1500, 300, 0.7, 0.03, 0.12, 103, rate);
  Mix(out, Glide(330, 220, 0.45, 0.02, 0.3, rate), 0, rate, 0.45);
  return out;
}

}  // namespace

const std::vector<Effect>& Effects() {
  static const std::vector<Effect> effects = {
      {"ButtonClick", ButtonClick},
      {"Start", Start},
      {"Win", Win},
      {"Lose", Lose},
      {"Contact", Contact},
      {"BallExplosion", BallExplosion},
      {"BreakImmortal", BreakImmortal},
      {"BreakMortal", BreakMortal},
      {"LeniencyWarning", LeniencyWarning},
      {"ComboStart", ComboStart},
      {"ComboEnd", ComboEnd},
      {"UnlockHero", UnlockHero},
      {"UnlockChest", UnlockChest},
      {"GetGems", GetGems},
      {"ChestOpen", ChestOpen},
      {"LevelEndGem", LevelEndGem},
      {"LevelEndKey", LevelEndKey},
      {"LevelEndEmpty", LevelEndEmpty},
  };
  return effects;
}

Buffer Render(const Effect& effect) {
  Buffer buffer = effect.make(kEffectRate);
  RemoveDc(buffer);
  FadeEdges(buffer, kEffectRate);
  Normalise(buffer, kEffectPeak);
  // Held tones peak no higher than struck ones but sound far louder: bring those down to a level.
  double energy = 0;
  for (double s : buffer) energy += s * s;
  const double rms = buffer.empty() ? 0 : std::sqrt(energy / static_cast<double>(buffer.size()));
  if (rms > kEffectMaxRms)
    for (double& s : buffer) s *= kEffectMaxRms / rms;
  return buffer;
}

}  // namespace sound
