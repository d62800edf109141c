#include "tools/mkdata/sound_files.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "framework/atomic_file.h"
#include "framework/bytes.h"

namespace hm {

namespace {

constexpr int kRate = 22050;

// A mono 16-bit PCM WAV file around the samples.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples) {
  const uint32_t data_size = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out(44 + data_size);
  uint8_t* p = out.data();
  auto tag = [&](size_t at, const char* t) { std::copy(t, t + 4, p + at); };
  tag(0, "RIFF");
  StoreLe32(p + 4, 36 + data_size);
  tag(8, "WAVE");
  tag(12, "fmt ");
  StoreLe32(p + 16, 16);
  StoreLe16(p + 20, 1);           // PCM
  StoreLe16(p + 22, 1);           // mono
  StoreLe32(p + 24, kRate);
  StoreLe32(p + 28, kRate * 2);   // bytes a second
  StoreLe16(p + 32, 2);           // bytes a frame
  StoreLe16(p + 34, 16);          // bits a sample
  tag(36, "data");
  StoreLe32(p + 40, data_size);
  for (size_t i = 0; i < samples.size(); ++i) {
    StoreLe16(p + 44 + i * 2, static_cast<uint16_t>(samples[i]));
  }
  return out;
}

// The front office's room tone: a quiet mains hum under soft, slowly
// filtered noise, faded in and out so it can loop behind the office screens.
std::vector<int16_t> OfficeRoomTone() {
  const int n = kRate * 2;
  std::vector<int16_t> s(n);
  uint32_t noise = 0x1234567u;
  double low = 0;
  for (int i = 0; i < n; ++i) {
    noise = noise * 1664525u + 1013904223u;
    double white = static_cast<int32_t>(noise) / 2147483648.0;
    low += (white - low) * 0.02;
    double t = static_cast<double>(i) / kRate;
    double hum = 0.5 * std::sin(2 * M_PI * 60 * t) + 0.25 * std::sin(2 * M_PI * 120 * t);
    double edge = std::min(1.0, std::min(t, 2.0 - t) / 0.25);
    s[i] = static_cast<int16_t>(std::lround((hum * 900 + low * 6000) * edge));
  }
  return s;
}

}  // namespace

bool WriteSoundFiles(const std::filesystem::path& root, std::string* error) {
  // frontoff.wav also marks the folder that holds the game's data: the start
  // up looks for it to find the data.
  std::vector<uint8_t> wav = WavBytes(OfficeRoomTone());
  return WriteFileAtomic(root / "game" / "sounds" / "frontoff.wav", wav, error);
}

}  // namespace hm
