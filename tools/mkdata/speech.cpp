#include "tools/mkdata/speech.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hm {

namespace {

// The synthesizer hands its samples to this callback; Say points it at the
// clip being spoken.
std::vector<int16_t>* g_sink = nullptr;

int Collect(short* samples, int count, espeak_EVENT*) {
  if (samples != nullptr && count > 0 && g_sink != nullptr) {
    g_sink->insert(g_sink->end(), samples, samples + count);
  }
  return 0;
}

// A low-pass half-band filter for halving the rate: a windowed sinc, cut at a
// quarter of the input rate.
const std::vector<double>& HalfBandTaps() {
  static const std::vector<double> taps = [] {
    constexpr int kHalf = 15;
    std::vector<double> t(2 * kHalf + 1);
    double sum = 0;
    for (int i = -kHalf; i <= kHalf; ++i) {
      const double x = i * 0.5;
      const double sinc = i == 0 ? 1.0 : std::sin(M_PI * x) / (M_PI * x);
      const double window = 0.54 + 0.46 * std::cos(M_PI * i / (kHalf + 1));
      t[i + kHalf] = sinc * window;
      sum += t[i + kHalf];
    }
    for (double& v : t) v /= sum;
    return t;
  }();
  return taps;
}

std::vector<double> Halve(const std::vector<int16_t>& in) {
  const std::vector<double>& taps = HalfBandTaps();
  const int half = static_cast<int>(taps.size() / 2);
  const int n = static_cast<int>(in.size());
  std::vector<double> out((in.size() + 1) / 2);
  for (int o = 0; o < static_cast<int>(out.size()); ++o) {
    const int centre = 2 * o;
    double acc = 0;
    for (int k = -half; k <= half; ++k) {
      const int i = centre + k;
      if (i >= 0 && i < n) acc += taps[k + half] * in[i];
    }
    out[o] = acc;
  }
  return out;
}

// Samples quieter than this at the ends are cut, keeping a short margin so
// the first consonant is not clipped.
constexpr double kTrimLevel = 300;
constexpr int kLeadMargin = kSpeechRate / 100;    // 10 ms
constexpr int kTailMargin = kSpeechRate * 3 / 100;  // 30 ms
constexpr double kPeak = 26000;

}  // namespace

Speech::Speech() = default;

Speech::~Speech() {
  if (open_) espeak_Terminate();
}

bool Speech::Open(std::string* error) {
  if (open_) return true;
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate_ <= 0) {
    if (error) *error = "the speech synthesizer (espeak-ng) could not load its data";
    return false;
  }
  espeak_SetSynthCallback(Collect);
  open_ = true;
  return true;
}

bool Speech::Say(const SoundVoice& voice, const std::string& words, std::vector<int16_t>& out,
                 std::string* error) {
  out.clear();
  if (!Open(error)) return false;
  const std::string name = "en-us+" + voice.variant;
  if (name != voice_) {
    if (espeak_SetVoiceByName(name.c_str()) != EE_OK) {
      if (error) *error = "the speech synthesizer has no voice \"" + name + "\"";
      return false;
    }
    voice_ = name;
  }
  espeak_SetParameter(espeakRATE, voice.speed, 0);
  espeak_SetParameter(espeakPITCH, voice.pitch, 0);
  espeak_SetParameter(espeakVOLUME, 100, 0);
  std::vector<int16_t> raw;
  g_sink = &raw;
  const espeak_ERROR r = espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0,
                                     espeakCHARS_UTF8, nullptr, nullptr);
  g_sink = nullptr;
  if (r != EE_OK || raw.empty()) {
    if (error) *error = "the speech synthesizer said nothing for \"" + words + "\"";
    return false;
  }
  std::vector<double> s;
  if (rate_ == 2 * kSpeechRate) {
    s = Halve(raw);
  } else {
    // Any other rate: nearest sample, which the known data never needs.
    s.resize(raw.size() * kSpeechRate / rate_);
    for (size_t i = 0; i < s.size(); ++i) s[i] = raw[i * rate_ / kSpeechRate];
  }
  size_t first = 0, last = s.size();
  while (first < last && std::fabs(s[first]) < kTrimLevel) ++first;
  while (last > first && std::fabs(s[last - 1]) < kTrimLevel) --last;
  if (first == last) {
    if (error) *error = "the speech synthesizer said nothing audible for \"" + words + "\"";
    return false;
  }
  first = first > static_cast<size_t>(kLeadMargin) ? first - kLeadMargin : 0;
  last = std::min(s.size(), last + kTailMargin);
  double peak = 1;
  for (size_t i = first; i < last; ++i) peak = std::max(peak, std::fabs(s[i]));
  const double gain = kPeak / peak;
  out.resize(last - first);
  for (size_t i = first; i < last; ++i) {
    // The cut ends ramp over 2 ms so the clip starts and stops at rest.
    const size_t from_start = i - first, to_end = last - 1 - i;
    const double ramp = std::min(1.0, std::min(from_start, to_end) / (kSpeechRate * 0.002));
    out[i - first] = static_cast<int16_t>(std::lround(std::clamp(s[i] * gain * ramp, -32767.0, 32767.0)));
  }
  return true;
}

}  // namespace hm
