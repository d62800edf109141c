// The real sound backend, with SDL's file-writing driver standing in for a
// sound card: an effect mixed over a streamed song is found in the samples
// the device wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "host/host.h"
#include "platform/gf_song.h"
#include "platform/gf_sound_effect.h"
#include "platform/gf_speaker.h"
#include "tests/platform/wav_files.h"

namespace hm {
namespace {

// Strength of one frequency in a run of samples (Goertzel), scaled by the
// run's length so runs of any length compare.
double Strength(const std::vector<int16_t>& samples, size_t first, size_t count, double hertz,
                double rate) {
  const double k = 2 * std::cos(2 * 3.14159265358979 * hertz / rate);
  double s1 = 0, s2 = 0;
  for (size_t i = first; i < first + count; ++i) {
    const double s = samples[i] + k * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  return std::sqrt(s1 * s1 + s2 * s2 - k * s1 * s2) / static_cast<double>(count);
}

TEST(SdlDiskAudioTest, AnEffectMixedOverASongIsInTheWrittenSamples) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("hm-sdl-disk-audio-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto raw = dir / "out.raw";
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  test::WriteBytes(dir / "song.wav", test::Tone16(22050, 2.0, 440, 8000));
  test::WriteBytes(dir / "effect.wav", test::Tone16(22050, 0.4, 3000, 8000));

  std::unique_ptr<host::Host> sdl = host::CreateSdlHost();
  host::SetCurrent(sdl.get());
  {
    GFSpeaker speaker;
    ASSERT_TRUE(speaker.Registered()) << "SDL's disk audio driver did not open";
    GFSong song;
    ASSERT_TRUE(song.Load(GFWaveform(dir / "song.wav")));
    ASSERT_TRUE(song.Play(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    GFWaveform wave(dir / "effect.wav");
    ASSERT_TRUE(wave.ReadData());
    GFSoundEffect effect;
    ASSERT_TRUE(effect.Load(wave));
    ASSERT_TRUE(effect.Play(0));
    // The device plays in real time; give it the effect's length and more.
    for (int i = 0; i < 500 && !effect.Finished(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(effect.Finished());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(song.Stop());
  }  // the speaker closes the device, which closes the file
  host::SetCurrent(nullptr);
  sdl.reset();

  std::ifstream in(raw, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 16-bit stereo at 44,100 frames a second; the left side is enough.
  std::vector<int16_t> left;
  for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
    left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                        static_cast<uint8_t>(bytes[i + 1]) << 8));
  }
  ASSERT_GT(left.size(), 44100u / 2) << "too little was written";

  // Windows of 50 ms: the song alone, then the song with the effect over it.
  const size_t window = 2205;
  bool song_alone = false;
  bool both = false;
  for (size_t at = 0; at + window <= left.size(); at += window) {
    const bool song_heard = Strength(left, at, window, 440, 44100) > 1000;
    const bool effect_heard = Strength(left, at, window, 3000, 44100) > 1000;
    song_alone = song_alone || (song_heard && !effect_heard);
    both = both || (song_heard && effect_heard);
  }
  EXPECT_TRUE(song_alone);
  EXPECT_TRUE(both);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hm
