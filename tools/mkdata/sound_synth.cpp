/*
 * Synthesizes effects, stings and music as buffers of doubles at kEffectRate, then scales them to
 * 16-bit PCM. The building blocks (Tone, Struck, Thump, NoiseBurst) mix into a shared Buffer
 * through Add, which drops samples that fall outside the buffer, so a note may overrun the end
 * without harm. SynthesizeEffect picks a recipe by name, trims or pads its buffer to exactly n
 * samples, softens the ends and normalizes to a peak level. Music goes through Band, which writes
 * a melody, then bass, chords and drums bar by bar, and folds a two-second tail back onto the
 * start so the tune loops. All randomness comes from one Rng per sound, seeded by the caller, so a
 * seed always yields the same samples.
 */
#include "tools/mkdata/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace hm {

namespace {

// Kept as a double so sample counts divide to seconds without integer truncation.
constexpr double kRate = kEffectRate;
constexpr double kTwoPi = 2 * M_PI;

using Buffer = std::vector<double>;

// The generator's own noise and choices: a 32-bit xorshift, seeded per sound.
class Rng {
 public:
  // The seed is scrambled by a multiply and add modulo 2^32 so that neighbouring seeds start far
  // apart. An all-zero state would stay zero forever under xorshift, hence the forced 1. The four
  // warm-up draws discard the first outputs.
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {
    if (s_ == 0) s_ = 1;
    for (int i = 0; i < 4; ++i) Next();
  }
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // Keeps the top 24 bits and divides by 2^24, so the largest draw gives 16777215/16777216, just
  // under 1.
  double Unit() { return (Next() >> 8) / 16777216.0; }  // [0, 1)
  double Signed() { return Unit() * 2 - 1; }            // [-1, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // n must be at least 1, because the modulo divides by it.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t s_;
};

// A one-pole low-pass (or, by subtraction, high-pass) filter.
struct OnePole {
  double a = 0;
  double y = 0;
  // The coefficient comes from the cutoff: a = 1 - exp(-2*pi*cutoff/rate). y carries state between
  // calls, so each signal needs its own filter.
  explicit OnePole(double cutoff) : a(1 - std::exp(-kTwoPi * cutoff / kRate)) {}
  double Low(double x) { return y += a * (x - y); }
  // Advances the same state as Low, so one filter should serve only one of the two uses.
  double High(double x) { return x - Low(x); }
};

// A band-pass biquad (constant peak gain).
struct BandPass {
  double b0, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // A standard biquad band-pass. Its b1 term is zero and is left out, and a higher q gives a
  // narrower band around centre.
  BandPass(double centre, double q) {
    const double w = kTwoPi * centre / kRate;
    const double alpha = std::sin(w) / (2 * q);
    const double a0 = 1 + alpha;
    b0 = alpha / a0;
    b2 = -alpha / a0;
    a1 = -2 * std::cos(w) / a0;
    a2 = (1 - alpha) / a0;
  }
  double Run(double x) {
    // Direct form I: x1 and x2 are the last two inputs, y1 and y2 the last two outputs.
    const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// One cycle of a waveform, read with linear interpolation.
class Wavetable {
 public:
  static constexpr int kSize = 2048;
  // Harmonic k + 1 at amplitude amps[k].
  explicit Wavetable(const std::vector<double>& amps) : t_(kSize + 1) {
    double peak = 1e-9;
    for (int i = 0; i < kSize; ++i) {
      double v = 0;
      for (size_t k = 0; k < amps.size(); ++k) v += amps[k] * std::sin(kTwoPi * (k + 1) * i / kSize);
      t_[i] = v;
      peak = std::max(peak, std::fabs(v));
    }
    for (int i = 0; i < kSize; ++i) t_[i] /= peak;
    t_[kSize] = t_[0];
  }
  // phase in cycles, [0, 1).
  double At(double phase) const {
    // phase must lie in [0, 1). A phase of 1 would read past the table, so every caller wraps
    // phase with floor.
    const double x = phase * kSize;
    const int i = static_cast<int>(x);
    return t_[i] + (t_[i + 1] - t_[i]) * (x - i);
  }

 private:
  std::vector<double> t_;
};

// Built once, on first use.
const Wavetable& Sine() {
  static const Wavetable t({1});
  return t;
}

// Writes before the start or past the end are dropped, which is what lets notes be cut off at the
// buffer's edges.
void Add(Buffer& b, long at, double v) {
  if (at >= 0 && at < static_cast<long>(b.size())) b[at] += v;
}

// A tone from `start` for `length` seconds with linear attack and release.
void Tone(Buffer& b, double start, double length, double freq, double amp,
          const Wavetable& wave = Sine(), double attack = 0.005, double release = 0.01,
          double vibrato = 0) {
  // The envelope is the lesser of a linear rise over attack and a linear fall to the note's end
  // over release, each floored at 0.1 ms to avoid dividing by zero. For short notes the ramps meet
  // below 1: with length 0.01, attack 0.005 and release 0.01, the envelope at t = 0.005 is 0.5.
  const long first = std::lround(start * kRate);
  const long n = std::lround(length * kRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = i / kRate;
    double env = std::min(1.0, t / std::max(attack, 1e-4));
    env = std::min(env, (length - t) / std::max(release, 1e-4));
    if (env <= 0) continue;
    Add(b, first + i, amp * env * wave.At(phase));
    double f = freq;
    // Vibrato is a fractional pitch swing at 5.5 Hz.
    if (vibrato > 0) f *= 1 + vibrato * std::sin(kTwoPi * 5.5 * t);
    phase += f / kRate;
    phase -= std::floor(phase);
  }
}

// A struck note: quick attack, exponential decay with time constant `decay`.
void Struck(Buffer& b, double start, double length, double freq, double amp, double decay,
            const Wavetable& wave = Sine()) {
  const long first = std::lround(start * kRate);
  const long n = std::lround(length * kRate);
  // Multiplying by fall every sample shrinks the level by a factor of e each decay seconds. A 2 ms
  // rise and a 10 ms fade to the note's end keep the edges from clicking.
  const double fall = std::exp(-1 / (decay * kRate));
  const long release = std::max(1L, std::lround(0.01 * kRate));
  double env = amp, phase = 0;
  for (long i = 0; i < n; ++i) {
    const double attack = std::min(1.0, i / (0.002 * kRate));
    const double tail = std::min(1.0, static_cast<double>(n - i) / release);
    Add(b, first + i, env * attack * tail * wave.At(phase));
    env *= fall;
    phase += freq / kRate;
    phase -= std::floor(phase);
  }
}

// A falling-pitch thump (kicks, hits, steps).
void Thump(Buffer& b, double start, double f0, double f1, double amp, double decay) {
  const long first = std::lround(start * kRate);
  // Lasts six decay times, by which point the level is about e^-6, or 0.25%. The pitch glides from
  // f0 toward f1 with a 30 ms time constant, and a 1 ms ramp softens the onset.
  const long n = std::lround(decay * 6 * kRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double f = f1 + (f0 - f1) * std::exp(-t / 0.03);
    Add(b, first + i, amp * std::exp(-t / decay) * std::sin(kTwoPi * phase) *
                          std::min(1.0, i / (0.001 * kRate)));
    phase += f / kRate;
  }
}

// A burst of filtered noise with an exponential decay.
void NoiseBurst(Buffer& b, Rng& rng, double start, double amp, double decay, double centre,
                double q) {
  const long first = std::lround(start * kRate);
  const long n = std::lround(decay * 6 * kRate);
  BandPass bp(centre, q);
  for (long i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Band-passed noise is quiet, so it gets a fixed gain of 3.
    Add(b, first + i, amp * std::exp(-t / decay) * bp.Run(rng.Signed()) * 3);
  }
}

// Slowly wandering level, 0 to 1: low-passed noise.
Buffer Wander(Rng& rng, size_t n, double rate_hz) {
  // Two one-poles in series give a steeper roll-off. They first run for one second's worth of
  // samples, so the output does not start from zero state. The result is then mapped by its own
  // peak from [-1, 1] into [0, 1].
  Buffer out(n);
  OnePole lp(rate_hz), lp2(rate_hz);
  for (int i = 0; i < kRate; ++i) lp2.Low(lp.Low(rng.Signed()));  // settle
  for (size_t i = 0; i < n; ++i) out[i] = lp2.Low(lp.Low(rng.Signed()));
  double peak = 1e-9;
  for (double v : out) peak = std::max(peak, std::fabs(v));
  for (double& v : out) v = 0.5 + 0.5 * v / peak;
  return out;
}

// A crowd's murmur: noise in three voice bands, each moving in level.
Buffer Crowd(Rng& rng, size_t n, double brightness) {
  Buffer out(n, 0);
  // Only the upper two bands move with brightness. Each band's level wanders between 40% and 100%
  // of its weight.
  const double centres[] = {350, 900 * brightness, 2200 * brightness};
  const double levels[] = {1.0, 0.8, 0.35};
  for (int band = 0; band < 3; ++band) {
    BandPass bp(centres[band], 1.2);
    Buffer level = Wander(rng, n, 3.0);
    for (size_t i = 0; i < n; ++i) out[i] += levels[band] * (0.4 + 0.6 * level[i]) * bp.Run(rng.Signed());
  }
  return out;
}

// Many low voices holding an "oo" (boos) or an "eh" (chants).
Buffer Voices(Rng& rng, size_t n, double low, double high, int count, bool bright) {
  // The oo table has fewer, weaker harmonics than eh. Each voice gets a random pitch in [low,
  // high), a vibrato of 4.5 to 6.5 Hz at 0.5 to 2% depth, and random phases. The sum is divided by
  // count and low-passed.
  static const Wavetable oo({1, 0.35, 0.12, 0.05});
  static const Wavetable eh({1, 0.6, 0.5, 0.4, 0.3, 0.2, 0.12});
  Buffer out(n, 0);
  for (int v = 0; v < count; ++v) {
    const double f = rng.Range(low, high);
    const double rate = rng.Range(4.5, 6.5), depth = rng.Range(0.005, 0.02);
    double phase = rng.Unit();
    const double start_phase = rng.Unit();
    for (size_t i = 0; i < n; ++i) {
      const double t = i / kRate;
      out[i] += (bright ? eh : oo).At(phase) / count;
      phase += f * (1 + depth * std::sin(kTwoPi * (rate * t + start_phase))) / kRate;
      phase -= std::floor(phase);
    }
  }
  OnePole lp(bright ? 2500 : 900);
  for (double& v : out) v = lp.Low(v);
  return out;
}

// Makes a loop of `b` (which holds `overlap` samples more than the loop): the
// extra tail is faded over the head so the end runs into the start.
Buffer Seamless(const Buffer& b, size_t overlap) {
  // b must hold at least overlap samples. At i = 0 the output is entirely b[n], the sample that
  // followed b[n-1], so the end of the loop runs straight into its start. The weight then shifts
  // to the original head by i = overlap. An overlap of 0 returns the first n samples unchanged.
  const size_t n = b.size() - overlap;
  Buffer out(b.begin(), b.begin() + n);
  for (size_t i = 0; i < overlap; ++i) {
    const double w = static_cast<double>(i) / overlap;
    out[i] = out[i] * w + b[n + i] * (1 - w);
  }
  return out;
}

// Starts and ends at rest: short ramps at both ends.
void SoftEnds(Buffer& b, double seconds = 0.005) {
  // The ramp is capped at half the buffer, so the two ramps never cross. An empty buffer gets
  // none.
  const size_t ramp = std::min(b.size() / 2, static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < ramp; ++i) {
    const double w = static_cast<double>(i) / ramp;
    b[i] *= w;
    b[b.size() - 1 - i] *= w;
  }
}

// Scales the loudest sample to peak_level of full scale. Silence stays zero, since any gain times
// zero is zero. The clamp to plus or minus 32767 keeps the output symmetric.
std::vector<int16_t> ToPcm(const Buffer& b, double peak_level) {
  double peak = 1e-9;
  for (double v : b) peak = std::max(peak, std::fabs(v));
  const double gain = peak_level * 32767 / peak;
  std::vector<int16_t> out(b.size());
  for (size_t i = 0; i < b.size(); ++i) {
    out[i] = static_cast<int16_t>(std::lround(std::clamp(b[i] * gain, -32767.0, 32767.0)));
  }
  return out;
}

// --- effects ---------------------------------------------------------------

constexpr std::array<std::array<double, 2>, 10> kDialPairs = {{{941, 1336}, {697, 1209},
    {697, 1336}, {697, 1477}, {770, 1209}, {770, 1336}, {770, 1477}, {852, 1209}, {852, 1336},
    {852, 1477}}};

Buffer DialTone(size_t n) {
  Buffer b(n, 0);
  const double len = n / kRate;
  Tone(b, 0, len, 350, 0.5, Sine(), 0.01, 0.01);
  Tone(b, 0, len, 440, 0.5, Sine(), 0.01, 0.01);
  return b;
}

Buffer Dialing(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // One digit each 0.15 s, and at least one. Each digit's tone pair sounds for 60% of its slot,
  // capped at 90 ms: 0.6 s gives 4 digits of 0.09 s each.
  const int digits = std::max(1, static_cast<int>(len / 0.15));
  const double slot = len / digits;
  for (int d = 0; d < digits; ++d) {
    const auto& pair = kDialPairs[rng.Below(10)];
    const double on = std::min(0.09, slot * 0.6);
    Tone(b, d * slot, on, pair[0], 0.5);
    Tone(b, d * slot, on, pair[1], 0.5);
  }
  return b;
}

Buffer Cadence(size_t n, double f0, double f1, double on, double off) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // A new burst starts every on + off seconds until fewer than 20 ms remain. The last burst is cut
  // at the buffer's end.
  for (double t = 0; t + 0.02 < len; t += on + off) {
    Tone(b, t, std::min(on, len - t), f0, 0.5);
    Tone(b, t, std::min(on, len - t), f1, 0.5);
  }
  return b;
}

Buffer Ring(size_t n) {
  // A double ring, then quiet.
  Buffer b(n, 0);
  const double len = n / kRate;
  // The rings start at 0 and 0.6 s and last up to 0.4 s each, their level warbling at 20 Hz
  // between 0.6 and 1. The second ring is skipped when it would start within 50 ms of the end.
  for (double t : {0.0, 0.6}) {
    if (t + 0.05 >= len) break;
    const long first = std::lround(t * kRate), count = std::lround(std::min(0.4, len - t) * kRate);
    for (long i = 0; i < count; ++i) {
      const double s = i / kRate;
      const double warble = 0.5 + 0.5 * std::sin(kTwoPi * 20 * s);
      const double env = std::min({1.0, s / 0.01, (count - i) / (0.01 * kRate)});
      Add(b, first + i, env * (0.6 + 0.4 * warble) *
                            (std::sin(kTwoPi * 440 * s) + std::sin(kTwoPi * 480 * s)));
    }
  }
  return b;
}

Buffer LoudRing(size_t n) {
  // A bell struck twenty times a second by its hammer.
  static const Wavetable bell({1, 0, 0, 0, 0.4});
  Buffer b(n, 0);
  const double len = n / kRate;
  // A strike every 50 ms, for up to 1.2 s or until 0.1 s before the end.
  for (double t = 0; t < std::min(1.2, len - 0.1); t += 0.05) {
    Struck(b, t, std::min(0.4, len - t), 1150, 0.35, 0.12, bell);
    Struck(b, t, std::min(0.3, len - t), 2730, 0.2, 0.06);
  }
  return b;
}

Buffer Paper(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // About 70 bursts a second and at least 4, placed at random in [0, len - 0.05): a 1-second sound
  // gets 70.
  const int events = std::max(4, static_cast<int>(len * 70));
  for (int e = 0; e < events; ++e) {
    const double at = rng.Unit() * (len - 0.05);
    // Denser and louder in the middle, as a page is turned.
    const double shape = std::sin(M_PI * at / len);
    NoiseBurst(b, rng, at, 0.3 + 0.7 * shape * rng.Unit(), rng.Range(0.002, 0.012),
               rng.Range(2500, 6500), 1.5);
  }
  return b;
}

Buffer Fax(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // An 1100 Hz tone for the first half second, a 2100 Hz tone from 0.8 s, then the warble from 1.9
  // s if the sound runs past 2 s.
  Tone(b, 0, std::min(0.5, len), 1100, 0.6);
  if (len > 0.8) Tone(b, 0.8, std::min(0.9, len - 0.8), 2100, 0.6);
  // Then the modems' warble: two tones switching at the line's rate.
  const double from = 1.9;
  if (len > from + 0.1) {
    const long first = std::lround(from * kRate), count = std::lround((len - from) * kRate);
    double phase = 0, f = 1650;
    // One bit is rate/300 samples long, and the frequency is redrawn at the start of each bit.
    const long bit = std::lround(kRate / 300);
    for (long i = 0; i < count; ++i) {
      if (i % bit == 0) f = rng.Below(2) ? 1650 : 1850;
      const double env = std::min({1.0, i / (0.01 * kRate), (count - i) / (0.01 * kRate)});
      Add(b, first + i, 0.5 * env * std::sin(kTwoPi * phase));
      phase += f / kRate;
    }
  }
  return b;
}

Buffer Hit(size_t n, Rng& rng) {
  Buffer b(n, 0);
  Thump(b, 0, rng.Range(140, 200), rng.Range(45, 70), 1.0, rng.Range(0.03, 0.06));
  NoiseBurst(b, rng, 0, rng.Range(0.5, 1.0), rng.Range(0.01, 0.025), rng.Range(600, 1400), 0.8);
  // Half the hits get a second, brighter burst.
  if (rng.Below(2)) NoiseBurst(b, rng, rng.Range(0.005, 0.02), 0.5, 0.008, 2500, 2);
  return b;
}

Buffer Whistle(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // One short blast, two, or one long, by length.
  std::vector<std::pair<double, double>> blasts;
  if (len < 0.8) {
    blasts = {{0, len - 0.05}};
  } else if (len < 1.2) {
    blasts = {{0, len * 0.35}, {len * 0.5, len * 0.45}};
  } else {
    blasts = {{0, len - 0.1}};
  }
  // The breath noise is band-passed around the whistle's own pitch.
  const double f0 = rng.Range(2800, 3300);
  BandPass breath(f0, 3);
  for (const auto& [start, length] : blasts) {
    const long first = std::lround(start * kRate), count = std::lround(length * kRate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
      const double t = i / kRate;
      // The pea rattling in the chamber: a fast trill in level and pitch.
      const double trill = std::sin(kTwoPi * 32 * t);
      const double env = std::min({1.0, t / 0.02, (length - t) / 0.05});
      Add(b, first + i, env * ((0.75 + 0.25 * trill) * std::sin(kTwoPi * phase) +
                               0.15 * breath.Run(rng.Signed())));
      phase += f0 * (1 + 0.015 * trill) / kRate;
      phase -= std::floor(phase);
    }
  }
  return b;
}

Buffer Kick(size_t n, Rng& rng) {
  Buffer b(n, 0);
  Thump(b, 0, 160, 80, 1.0, 0.04);
  NoiseBurst(b, rng, 0, 0.9, 0.006, 1800, 0.9);
  return b;
}

Buffer CrowdLoop(size_t n, Rng& rng, double brightness) {
  // Half a second extra is generated for Seamless to fade over the start.
  const size_t overlap = static_cast<size_t>(kRate / 2);
  return Seamless(Crowd(rng, n + overlap, brightness), overlap);
}

Buffer Swell(size_t n, Rng& rng, bool falling) {
  Buffer b = Crowd(rng, n, falling ? 0.8 : 1.3);
  Buffer v = Voices(rng, n, falling ? 200 : 260, falling ? 320 : 520, 14, !falling);
  const double len = n / kRate;
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    // Swells in over the first quarter and fades over the last half.
    const double rise = std::min(1.0, t / (len * 0.25));
    const double fall = std::min(1.0, (len - t) / (len * 0.5));
    double voices = 0.8 * v[i];
    if (falling) voices *= std::max(0.0, 1 - t / len);  // the groan sinks away
    b[i] = (b[i] * 0.6 + voices) * rise * fall;
  }
  return b;
}

Buffer Boo(size_t n, Rng& rng, bool loop) {
  // Only a loop gets extra samples. A one-shot boo instead fades in and out over 30% of its length
  // at each end.
  const size_t overlap = loop ? static_cast<size_t>(kRate / 2) : 0;
  Buffer v = Voices(rng, n + overlap, 100, 190, 18, false);
  Buffer c = Crowd(rng, n + overlap, 0.6);
  for (size_t i = 0; i < v.size(); ++i) v[i] = v[i] + 0.25 * c[i];
  if (loop) return Seamless(v, overlap);
  const double len = n / kRate;
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    v[i] *= std::min({1.0, t / (len * 0.3), (len - t) / (len * 0.3)});
  }
  return v;
}

Buffer Clap(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // About 45 claps a second, ramping up over the first 20% and down over the last 35%.
  const int claps = static_cast<int>(len * 45);
  for (int c = 0; c < claps; ++c) {
    const double at = rng.Unit() * (len - 0.06);
    const double shape = std::min({1.0, at / (len * 0.2), (len - at) / (len * 0.35)});
    NoiseBurst(b, rng, at, shape * rng.Range(0.4, 1.0), rng.Range(0.004, 0.009),
               rng.Range(1000, 2200), 1.2);
  }
  return b;
}

Buffer Chant(size_t n, Rng& rng) {
  // Two syllables a bar, shouted by many, with claps on the beat.
  Buffer v = Voices(rng, n, 160, 260, 16, true);
  Buffer c = Crowd(rng, n, 1.0);
  const double len = n / kRate;
  const double bar = 1.4;
  Buffer b(n, 0);
  for (size_t i = 0; i < n; ++i) {
    // Each 1.4 s bar has two syllable gates, at 0 to 0.3 s and 0.4 to 0.85 s. A clap lands at 1.0
    // s into each bar.
    const double t = std::fmod(i / kRate, bar);
    double gate = 0;
    if (t < 0.3) gate = std::min(1.0, t / 0.03) * std::min(1.0, (0.3 - t) / 0.05);
    if (t >= 0.4 && t < 0.85) gate = std::min(1.0, (t - 0.4) / 0.03) * std::min(1.0, (0.85 - t) / 0.08);
    b[i] = v[i] * gate * 1.2 + 0.25 * c[i];
  }
  for (double t = 1.0; t < len - 0.05; t += bar) NoiseBurst(b, rng, t, 0.6, 0.01, 1500, 1);
  return b;
}

Buffer Charge(size_t n) {
  // A bugle's rising call, its last note held.
  static const Wavetable brass({1, 0.7, 0.55, 0.4, 0.3, 0.2, 0.12, 0.08});
  Buffer b(n, 0);
  const double len = n / kRate;
  // Four rising notes start 0.2 s apart and last 0.16 s each. The last is held to 20 ms before the
  // end with slight vibrato. No note starts within 0.1 s of the end.
  const double notes[] = {523.25, 659.26, 783.99, 1046.5};
  double t = 0;
  for (int i = 0; i < 4 && t < len - 0.1; ++i) {
    const double length = i == 3 ? len - t - 0.02 : 0.16;
    Tone(b, t, length, notes[i], 0.6, brass, 0.02, 0.06, i == 3 ? 0.004 : 0);
    t += 0.2;
  }
  return b;
}

Buffer Firework(size_t n, Rng& rng) {
  Buffer b(n, 0);
  const double len = n / kRate;
  // The rocket's whistle going up.
  const double rise = std::min(0.8, len * 0.3);
  double phase = 0;
  for (long i = 0; i < std::lround(rise * kRate); ++i) {
    const double t = i / kRate;
    const double f = 900 + 1600 * t / rise;
    Add(b, i, 0.3 * std::min(1.0, t / 0.05) * std::sin(kTwoPi * phase));
    phase += f / kRate;
  }
  // The burst, then its crackle falling away.
  Thump(b, rise, 120, 40, 1.0, 0.12);
  OnePole lp(1200);
  const long first = std::lround(rise * kRate);
  // The crackle noise decays with a 0.25 s time constant and runs to the end of the buffer.
  for (long i = 0; first + i < static_cast<long>(n); ++i) {
    const double t = i / kRate;
    Add(b, first + i, 0.9 * std::exp(-t / 0.25) * lp.Low(rng.Signed()) * 2);
  }
  // About 40 crackles a second after the burst, each quieter the later it falls.
  for (int c = 0; c < static_cast<int>((len - rise) * 40); ++c) {
    const double at = rise + 0.1 + rng.Unit() * (len - rise - 0.2);
    NoiseBurst(b, rng, at, 0.5 * std::exp(-(at - rise) / (len * 0.5)), 0.003, 3000, 1.5);
  }
  return b;
}

Buffer Footsteps(size_t n, Rng& rng) {
  // Four steps a loop, each a heel and then a toe.
  Buffer b(n, 0);
  const double len = n / kRate;
  const int steps = 4;
  for (int s = 0; s < steps; ++s) {
    // Steps are spaced evenly, 20 ms into each quarter: a heel thump and burst, then a toe burst
    // 80 ms later.
    const double at = len * s / steps + 0.02;
    Thump(b, at, 110, 60, 0.8, 0.025);
    NoiseBurst(b, rng, at, 0.5, 0.006, rng.Range(1800, 2600), 1.2);
    NoiseBurst(b, rng, at + 0.08, 0.25, 0.005, rng.Range(2500, 3500), 1.2);
  }
  return b;
}

// --- music -----------------------------------------------------------------

struct Style {
  double key;                  // the tonic, Hz
  std::array<int, 7> scale;    // semitones of the seven degrees
  std::vector<int> chords;     // degrees (0-6), one a bar
  int drums;                   // pattern set, see Drums()
  int bass;                    // 0 roots on the beat, 1 root-fifth, 2 walking, 3 held
  int comp;                    // 0 pad, 1 stabs on 2 and 4, 2 arpeggio, 3 offbeat stabs
  int lead;                    // the lead's sound: 0 soft, 1 brass, 2 fiddle, 3 organ, 4 reed
  double swing;                // fraction of a sixteenth the offbeats are late
  double density;              // chance of a melody note on an eighth
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};

// The transparent comparator lets find take a string_view without building a string. Each entry
// gives key, scale, chords, drums, bass, comp, lead, swing and density, in that order.
const std::map<std::string, Style, std::less<>>& Styles() {
  static const std::map<std::string, Style, std::less<>> styles = {
      {"office", {220.0, kMajor, {0, 5, 3, 4}, 1, 0, 0, 0, 0, 0.35}},
      {"title", {196.0, kMajor, {0, 3, 4, 0, 5, 3, 4, 4}, 2, 0, 1, 1, 0, 0.5}},
      {"country", {196.0, kMajor, {0, 3, 0, 4}, 3, 1, 1, 2, 0, 0.55}},
      {"rap", {174.6, kMinor, {0, 5, 6, 0}, 4, 3, 3, 0, 0.25, 0.2}},
      {"classical", {261.6, kMajor, {0, 3, 4, 0, 5, 1, 4, 0}, 0, 3, 2, 0, 0, 0.45}},
      {"stadium", {233.1, kMajor, {0, 3, 4, 3}, 5, 0, 1, 3, 0, 0.5}},
      {"jazz", {233.1, kDorian, {1, 4, 0, 5}, 6, 2, 3, 4, 0.33, 0.4}},
      {"oldie", {207.7, kMajor, {0, 5, 3, 4}, 7, 0, 3, 4, 0.33, 0.3}},
  };
  return styles;
}

class Band {
 public:
  // Four beats make a bar, so bars = seconds * tempo / 240: 30 s at 120 bpm gives 15 bars. out_
  // holds two seconds past the length so notes ringing over the end are kept; tail_ is declared
  // before out_, so it is set before out_ is sized from it.
  Band(const Style& style, int tempo, double seconds, uint32_t seed)
      : s_(style), rng_(seed), beat_(60.0 / tempo), bars_(static_cast<int>(std::lround(seconds * tempo / 240.0))),
        tail_(static_cast<size_t>(2 * kRate)), out_(SampleCount(seconds, kEffectRate) + tail_, 0) {}

  // Melody draws from rng_ before the bar loop, and Comp and Drums draw after it. Reordering these
  // calls changes which random numbers each part gets, and so changes the tune for the same seed.
  Buffer Play() {
    Melody();
    for (int bar = 0; bar < bars_; ++bar) {
      const int degree = s_.chords[bar % s_.chords.size()];
      Bass(bar, degree);
      Comp(bar, degree);
      Drums(bar);
    }
    // What rings past the end sounds again at the start, as the loop repeats.
    const size_t n = out_.size() - tail_;
    Buffer b(out_.begin(), out_.begin() + n);
    for (size_t i = 0; i < tail_; ++i) b[i] += out_[n + i];
    SoftEnds(b);
    return b;
  }

 private:
  double Freq(int degree, int octave) const {
    // Degrees outside 0-6 wrap into the scale and shift the octave. Degree 9 at octave -1 becomes
    // degree 2 at octave 0, and degree -1 becomes degree 6 an octave lower.
    const int d = ((degree % 7) + 7) % 7;
    const int o = octave + (degree - d) / 7;
    return s_.key * std::pow(2.0, (s_.scale[d] + 12 * o) / 12.0);
  }
  // The time of sixteenth `step` of the bar, swung.
  double At(int bar, int step) const {
    // Sixteen sixteenths make a bar, and odd ones are delayed by the swing fraction. At 120 bpm,
    // step 1 falls at 0.125 s, plus 0.04125 s when swing is 0.33.
    double t = (bar * 16 + step) * beat_ / 4;
    if (step % 2 == 1) t += s_.swing * beat_ / 4;
    return t;
  }

  void Bass(int bar, int degree) {
    static const Wavetable bass({1, 0.5, 0.2, 0.1});
    const double root = Freq(degree, -2);
    switch (s_.bass) {
      case 0:
        for (int beat = 0; beat < 4; beat += 2) Struck(out_, At(bar, beat * 4), beat_ * 1.8, root, 0.5, 0.5, bass);
        break;
      case 1:
        for (int beat = 0; beat < 4; ++beat) {
          // The fifth is four scale steps above the root.
          Struck(out_, At(bar, beat * 4), beat_ * 0.9, beat % 2 ? Freq(degree + 4, -2) : root, 0.5, 0.25, bass);
        }
        break;
      case 2:
        for (int beat = 0; beat < 4; ++beat) {
          const int step[] = {0, 2, 4, 3};
          Struck(out_, At(bar, beat * 4), beat_ * 0.95, Freq(degree + step[beat], -2), 0.45, 0.4, bass);
        }
        break;
      default:
        Tone(out_, At(bar, 0), beat_ * 4, root, 0.4, bass, 0.02, 0.05);
        break;
    }
  }

  void Comp(int bar, int degree) {
    static const Wavetable pad({1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12});
    static const Wavetable keys({1, 0.3, 0.15, 0.05});
    static const Wavetable organ({1, 0.8, 0.6, 0.5, 0, 0.3, 0, 0.25});
    const double notes[] = {Freq(degree, -1), Freq(degree + 2, -1), Freq(degree + 4, -1),
                            Freq(degree + 6, -1)};
    // Leads 3 and 4 add the seventh, degree + 6, to the triad.
    const int voices = s_.lead == 4 || s_.lead == 3 ? 4 : 3;  // sevenths in jazz and oldies
    switch (s_.comp) {
      case 0:
        for (int v = 0; v < voices; ++v) Tone(out_, At(bar, 0), beat_ * 4, notes[v], 0.09, pad, 0.3, 0.3);
        break;
      case 1:
        for (int beat : {1, 3}) {
          for (int v = 0; v < voices; ++v) {
            Struck(out_, At(bar, beat * 4) + v * 0.008, beat_ * 0.9, notes[v] * 2, 0.1, 0.18,
                   s_.lead == 3 ? organ : keys);
          }
        }
        break;
      case 2:
        for (int step = 0; step < 16; step += 2) {
          const int pattern[] = {0, 2, 1, 2};
          Struck(out_, At(bar, step), beat_ * 0.6, notes[pattern[(step / 2) % 4]] * 2, 0.13, 0.2, keys);
        }
        break;
      default:
        for (int step : {2, 6, 10, 14}) {
          // Each offbeat stab is skipped three times in ten.
          if (rng_.Unit() < 0.3) continue;
          for (int v = 0; v < voices; ++v) {
            Struck(out_, At(bar, step), beat_ * 0.4, notes[v] * 2, 0.07, 0.12, keys);
          }
        }
        break;
    }
  }

  void Drums(int bar) {
    // Sixteen steps a bar: kick, snare, hat.
    struct Pattern {
      uint16_t kick, snare, hat;
    };
    // Bit i marks sixteenth i. 0x0101 sets bits 0 and 8, beats one and three; 0x1010 sets bits 4
    // and 12, beats two and four.
    static const Pattern patterns[] = {
        {0, 0, 0},                             // 0 none
        {0x0101, 0x1010, 0x4444},              // 1 soft
        {0x0111, 0x1010, 0x5555},              // 2 march
        {0x0101, 0x1010, 0x0000},              // 3 two-step
        {0x0921, 0x1010, 0x5555},              // 4 heavy, syncopated
        {0x1111, 0x0000, 0x0000},              // 5 stomp
        {0x0000, 0x0000, 0x5454},              // 6 ride
        {0x0101, 0x1010, 0x5555},              // 7 backbeat
    };
    // s_.drums must index this table, 0 to 7.
    const Pattern& p = patterns[s_.drums];
    for (int step = 0; step < 16; ++step) {
      const double t = At(bar, step);
      const uint16_t bit = static_cast<uint16_t>(1u << step);
      if (p.kick & bit) Thump(out_, t, 150, 50, 0.7, 0.06);
      if (p.snare & bit) {
        NoiseBurst(out_, rng_, t, 0.35, 0.05, 1800, 0.7);
        Thump(out_, t, 220, 180, 0.2, 0.03);
      }
      if (p.hat & bit) NoiseBurst(out_, rng_, t, s_.drums == 6 ? 0.12 : 0.08, 0.02, 7000, 1.5);
    }
    if (s_.drums == 5) {  // claps answer the stomps
      for (int step : {2, 6, 10, 14}) NoiseBurst(out_, rng_, At(bar, step), 0.35, 0.012, 1400, 1);
    }
  }

  // A two-bar phrase, drawn once and repeated with its notes moved to fit
  // each bar's chord.
  void Melody() {
    static const Wavetable soft({1, 0.2, 0.05});
    static const Wavetable brass({1, 0.7, 0.55, 0.4, 0.3, 0.2, 0.12, 0.08});
    static const Wavetable fiddle({1, 0.5, 0.35, 0.25, 0.2, 0.15, 0.1});
    static const Wavetable organ({1, 0.8, 0.6, 0.5, 0, 0.3, 0, 0.25});
    static const Wavetable reed({1, 0.4, 0.6, 0.2, 0.3, 0.1});
    const Wavetable* waves[] = {&soft, &brass, &fiddle, &organ, &reed};
    // s_.lead must be 0 to 4.
    const Wavetable& wave = *waves[s_.lead];
    struct Note {
      int step;    // eighth of the phrase, 0-15
      int length;  // eighths
      int offset;  // scale steps over the chord's root
    };
    std::vector<Note> phrase;
    // The phrase starts 0, 2 or 4 scale steps above the chord's root, then wanders by -2 to +2 per
    // note within 0 to 7. A note on an even eighth lasts 1 to 3 eighths, and one on an odd eighth
    // lasts 1. Each eighth gets a note with chance density, and skipped eighths still advance by
    // the drawn length.
    int offset = 2 * rng_.Below(3);
    for (int e = 0; e < 16;) {
      const int length = 1 + rng_.Below(e % 2 == 0 ? 3 : 1);
      if (rng_.Unit() < s_.density) {
        phrase.push_back({e, length, offset});
        offset = std::clamp(offset + rng_.Below(5) - 2, 0, 7);
      }
      e += length;
    }
    // The loop runs over bar < bars_, two bars at a time. Bars where bar % 8 == 6 are skipped,
    // which leaves out the fourth phrase of every eight bars.
    for (int bar = 0; bar + 1 < bars_ + 1; bar += 2) {
      // Every fourth phrase rests, so the tune breathes.
      if (bar % 8 == 6) continue;
      for (const Note& note : phrase) {
        // A phrase eighth of 8 or more falls in the second bar. Notes are in step order, so the
        // first note past the last bar ends the phrase.
        const int b = bar + note.step / 8;
        if (b >= bars_) break;
        const int degree = s_.chords[b % s_.chords.size()];
        const int step = (note.step % 8) * 2;
        const double length = note.length * beat_ / 2 * 0.9;
        const double f = Freq(degree + note.offset, 0);
        // Soft and organ leads are struck and decay. The others are held tones with vibrato.
        if (s_.lead == 0 || s_.lead == 3) {
          Struck(out_, At(b, step), length + 0.2, f, 0.22, s_.lead == 3 ? 1.0 : 0.35, wave);
        } else {
          Tone(out_, At(b, step), length, f, 0.2, wave, 0.03, 0.05, s_.lead == 2 ? 0.006 : 0.003);
        }
      }
    }
  }

  const Style& s_;
  Rng rng_;
  double beat_;
  int bars_;
  size_t tail_;
  Buffer out_;
};

}  // namespace

// Rounds to the nearest whole sample.
size_t SampleCount(double seconds, int rate) {
  return static_cast<size_t>(std::llround(seconds * rate));
}

std::vector<int16_t> SynthesizeEffect(std::string_view recipe, double seconds, uint32_t seed) {
  const size_t n = SampleCount(seconds, kEffectRate);
  Rng rng(seed);
  Buffer b;
  bool loop = false;
  double level = 0.7;
  if (recipe == "dialtone") {
    b = DialTone(n);
    level = 0.4;
  } else if (recipe == "dialing") {
    b = Dialing(n, rng);
    level = 0.4;
  } else if (recipe == "busy") {
    b = Cadence(n, 480, 620, 0.5, 0.5);
    level = 0.4;
  } else if (recipe == "ring") {
    b = Ring(n);
    level = 0.5;
  } else if (recipe == "ringloud") {
    b = LoudRing(n);
    level = 0.8;
  } else if (recipe == "paper") {
    b = Paper(n, rng);
  } else if (recipe == "fax") {
    b = Fax(n, rng);
    level = 0.4;
  } else if (recipe == "hit") {
    b = Hit(n, rng);
    level = 0.9;
  } else if (recipe == "whistle") {
    b = Whistle(n, rng);
  } else if (recipe == "kick") {
    b = Kick(n, rng);
    level = 0.9;
  } else if (recipe == "crowd") {
    b = CrowdLoop(n, rng, 1.0);
    loop = true;
    level = 0.5;
  } else if (recipe == "swell") {
    b = Swell(n, rng, false);
  } else if (recipe == "groan") {
    b = Swell(n, rng, true);
    level = 0.6;
  } else if (recipe == "boo") {
    b = Boo(n, rng, false);
  } else if (recipe == "booloop") {
    b = Boo(n, rng, true);
    loop = true;
    level = 0.6;
  } else if (recipe == "clap") {
    b = Clap(n, rng);
  } else if (recipe == "chant") {
    b = Chant(n, rng);
  } else if (recipe == "charge") {
    b = Charge(n);
  } else if (recipe == "firework") {
    b = Firework(n, rng);
    level = 0.9;
  } else if (recipe == "footsteps") {
    b = Footsteps(n, rng);
    loop = true;
  } else {
    // An unknown recipe gives silence of the requested length.
    b.assign(n, 0);
  }
  // Guarantees exactly n samples whatever the recipe produced. Loops get 5 ms soft ends and
  // one-shots 3 ms.
  b.resize(n, 0);
  SoftEnds(b, loop ? 0.005 : 0.003);
  return ToPcm(b, level);
}

std::vector<int16_t> SynthesizeMusic(std::string_view style, int tempo, double seconds,
                                     uint32_t seed) {
  const auto it = Styles().find(style);
  // An unknown style, or a tempo of zero or less that would divide by zero in Band, yields
  // silence.
  if (it == Styles().end() || tempo <= 0) return Silence(seconds, kEffectRate);
  Buffer b = Band(it->second, tempo, seconds, seed).Play();
  return ToPcm(b, 0.7);
}

std::vector<int16_t> SynthesizeSting(int mood, double seconds, uint32_t seed) {
  static const Wavetable brass({1, 0.7, 0.55, 0.4, 0.3, 0.2, 0.12, 0.08});
  static const Wavetable pad({1, 0.5, 0.33, 0.25, 0.2, 0.16, 0.14, 0.12});
  const size_t n = SampleCount(seconds, kEffectRate);
  Rng rng(seed);
  Buffer b(n, 0);
  const double len = n / kRate;
  // Mood 0 rolls its chord notes 120 ms apart and mood 1 starts them together, both on brass with
  // a drum. Mood 2 uses the pad with a 1.5 s attack and no drum. Moods other than 0 and 1 share
  // the 220 Hz root.
  const double root = mood == 0 ? 196.0 : mood == 1 ? 174.6 : 220.0;
  // Semitones over the root: the third, fifth, octave and the third an octave up.
  const int chord[] = {0, 4, 7, 12, 16};
  const Wavetable& wave = mood == 2 ? pad : brass;
  // Notes hold for at least 0.5 s, even when the sound is shorter; the resize below trims them.
  const double hold = std::max(0.5, len - 0.3);
  for (int v = 0; v < 5; ++v) {
    // Each voice is detuned by up to 0.2%, so the chord beats gently.
    const double f = root * std::pow(2.0, chord[v] / 12.0) * (1 + 0.002 * rng.Signed());
    const double start = mood == 0 ? v * 0.12 : 0.0;
    Tone(b, start, hold - start, f, 0.18, wave, mood == 2 ? 1.5 : 0.05, hold * 0.6, 0.003);
  }
  if (mood != 2) {
    Thump(b, 0, 90, 55, 0.8, 0.4);  // a drum under the first chord
    NoiseBurst(b, rng, 0, 0.3, 0.3, 4000, 0.7);
  }
  b.resize(n, 0);
  SoftEnds(b);
  return ToPcm(b, 0.7);
}

std::vector<int16_t> Silence(double seconds, int rate) {
  return std::vector<int16_t>(SampleCount(seconds, rate), 0);
}

}  // namespace hm
