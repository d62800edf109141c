/*
 * Tests the audio layer in two ways. Through the headless host, clips, streams and worker threads
 * are timed by a virtual clock that Present and SleepMicros advance, and each start and end is
 * logged with its time. Through TestMixer, a small MixingAudio subclass whose Render asks the
 * mixer for real interleaved 16-bit stereo samples. The headless tests check timing and lifetimes.
 * The mixer tests check the sample values that volume, pan, rate and sample size give, and that
 * voices summed past full scale are clamped.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "host/audio_mixer.h"
#include "host/headless/headless_host.h"

namespace host {
namespace {

using Kind = AudioLogEntry::Kind;

// 16-bit mono PCM holding `frames` copies of one value.
std::shared_ptr<const std::vector<uint8_t>> Constant16(size_t frames, int16_t value) {
  // Each value is stored low byte first, two bytes a frame: 100 becomes 0x64 then 0x00.
  auto pcm = std::make_shared<std::vector<uint8_t>>();
  for (size_t i = 0; i < frames; ++i) {
    pcm->push_back(static_cast<uint8_t>(value & 0xFF));
    pcm->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  }
  return pcm;
}

// One channel, 22,050 frames a second, 16 bits a sample, in the field order the mixer cases below
// also use.
const PcmFormat kMono22k{1, 22050, 16};

TEST(HeadlessAudioTest, AClipLastsItsLengthInVirtualTime) {
  HeadlessHost h;
  Audio* audio = h.GetAudio();
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(audio->Open());
  // Moving the clock first makes both clips start at 1,000 us, which the log below expects.
  h.SleepMicros(1000);
  // 1,102 frames at 22,050 a second last 49,977.3 us, rounded up.
  VoiceId once = audio->CreateClip("once.wav", kMono22k, Constant16(1102, 100));
  // 2,205 frames at 22,050 a second make each pass exactly 100 ms.
  VoiceId looped = audio->CreateClip("loop.wav", kMono22k, Constant16(2205, 100));
  ASSERT_NE(once, kNoVoice);
  ASSERT_TRUE(audio->Play(once, false));
  ASSERT_TRUE(audio->Play(looped, true));
  // The clock then stands at 167,660 us, past the once clip's end at 50,978 us.
  for (int i = 0; i < 10; ++i) h.Present({});  // 166,660 us
  EXPECT_FALSE(audio->IsPlaying(once));
  EXPECT_TRUE(audio->IsPlaying(looped));
  // Released, the looping clip plays to the end of its current pass: it
  // started at 1 ms and its passes last 100 ms, so it ends at 201 ms.
  audio->DestroyWhenFinished(looped);
  // This takes the clock to 367,660 us, yet the loop's end is logged at its pass boundary, not at
  // the clock.
  h.SleepMicros(200000);
  const std::vector<AudioLogEntry> expected = {
      {1000, Kind::kStart, "once.wav", false},
      {1000, Kind::kStart, "loop.wav", true},
      {1000 + 49978, Kind::kEnd, "once.wav", false},
      {201000, Kind::kEnd, "loop.wav", false},
  };
  EXPECT_EQ(h.Sound().Log(), expected);
  EXPECT_EQ(h.Sound().VoiceCount(), 1u);  // the released clip is gone
}

TEST(HeadlessAudioTest, AStreamPlaysWhatWasWrittenAsTimePasses) {
  HeadlessHost h;
  Audio* audio = h.GetAudio();
  ASSERT_TRUE(audio->Open());
  // The buffer holds 44,100 bytes, one second of 16-bit mono at 22,050 frames a second.
  VoiceId stream = audio->CreateStream("song.wav", kMono22k, 44100);  // one second
  std::vector<uint8_t> second(44100, 0);
  // Asked for 50,000 bytes, the write stops at the buffer's size and returns how many bytes it
  // took.
  EXPECT_EQ(audio->WriteStream(stream, second.data(), 50000), 44100u);
  ASSERT_TRUE(audio->Play(stream, false));
  h.SleepMicros(300000);
  // 300 ms at 22,050 frames a second is 6,615 frames, or 13,230 bytes, which leave the queue and
  // become free space.
  EXPECT_EQ(audio->StreamQueued(stream), 44100u - 13230u);
  EXPECT_EQ(audio->StreamSpace(stream), 13230u);
  h.SleepMicros(800000);  // more than was written: silence, still playing
  EXPECT_EQ(audio->StreamQueued(stream), 0u);
  EXPECT_TRUE(audio->IsPlaying(stream));
  audio->Close();  // every voice goes with the device
  EXPECT_FALSE(audio->IsPlaying(stream));
  // Once the device is closed, creating a voice fails.
  EXPECT_EQ(audio->CreateStream("late.wav", kMono22k, 100), kNoVoice);
}

TEST(HeadlessAudioTest, SoundPacedThreadsRunInStepWithVirtualTime) {
  HeadlessHost h;
  Audio* audio = h.GetAudio();
  std::atomic<bool> cancel{false};
  std::vector<uint64_t> woke;
  // BeginWorker comes before the thread starts, and EndWorker is the thread's last step.
  audio->BeginWorker();
  std::thread worker([&] {
    for (uint64_t t = 300000; t <= 900000; t += 300000) {
      if (!audio->WaitUntil(t, cancel)) break;
      // Each wake reads exactly its target, so each wait returned when the virtual clock reached
      // its target and not later.
      woke.push_back(audio->NowMicros());  // read back after the host moved on
    }
    audio->EndWorker();
  });
  // 60 frames reach 999,960 us, past the last target of 900,000.
  for (int i = 0; i < 60; ++i) h.Present({});  // a second in frames of 16,666 us
  worker.join();
  // woke is read only after join, so no lock guards it.
  EXPECT_EQ(woke, (std::vector<uint64_t>{300000, 600000, 900000}));

  // A cancelled wait returns at once, whatever the clock.
  std::atomic<bool> stop{false};
  audio->BeginWorker();
  std::thread waiting([&] {
    // One present never reaches 1,000 s, so only the cancel flag can end this wait.
    EXPECT_FALSE(audio->WaitUntil(1000000000, stop));
    audio->EndWorker();
  });
  h.Present({});
  stop = true;
  // The flag is set before Wake, so the woken waiter finds it set.
  audio->Wake();
  waiting.join();
}

// The mixer itself, mixing real samples.
class TestMixer : public MixingAudio {
 public:
  // Clock and waits are stubbed, and mixing starts at the given rate in the constructor, so each
  // Render mixes at that device rate.
  explicit TestMixer(uint32_t rate) { StartMixing(rate); }
  bool Open() override { return true; }
  void Close() override { StopMixing(); }
  bool IsOpen() const override { return true; }
  uint64_t NowMicros() const override { return 0; }
  bool WaitUntil(uint64_t, const std::atomic<bool>&) override { return true; }
  void Wake() override {}
  // Left and right samples alternate, hence two samples per frame.
  std::vector<int16_t> Render(size_t frames) {
    std::vector<int16_t> out(2 * frames);
    Mix(out.data(), frames);
    return out;
  }
};

TEST(MixingAudioTest, MixesVolumePanRateAndSampleSize) {
  struct Case {
    const char* what;
    PcmFormat format;
    std::vector<uint8_t> pcm;
    int32_t volume;
    int32_t pan;
    uint32_t frequency;
    std::vector<int16_t> expected;  // the first two frames, left and right
  };
  // 0xE8,0x03 is 1000 and 0xD0,0x07 is 2000. In 8-bit, 138-128=10, scaled by 256, gives 2560. At
  // 4,000 Hz on an 8,000 Hz device, each output frame steps half a sample, so the second frame
  // lands midway at 1500.
  const std::vector<Case> cases = {
      {"16-bit mono at the device's rate", {1, 8000, 16}, {0xE8, 0x03, 0xD0, 0x07}, 0, 0, 0,
       {1000, 1000, 2000, 2000}},
      {"8-bit unsigned is centred on 128", {1, 8000, 8}, {138, 118}, 0, 0, 0,
       {2560, 2560, -2560, -2560}},
      {"stereo keeps its sides", {2, 8000, 16}, {0x10, 0x00, 0x20, 0x00, 0x30, 0x00, 0x40, 0x00},
       0, 0, 0, {16, 32, 48, 64}},
      {"-6.02 dB halves", {1, 8000, 16}, {0xE8, 0x03, 0xE8, 0x03}, -602, 0, 0,
       {500, 500, 500, 500}},
      {"pan left silences the right", {1, 8000, 16}, {0xE8, 0x03, 0xE8, 0x03}, 0, -10000, 0,
       {1000, 0, 1000, 0}},
      {"half the rate interpolates between samples", {1, 4000, 16}, {0xE8, 0x03, 0xD0, 0x07},
       0, 0, 0, {1000, 1000, 1500, 1500}},
      {"a frequency of its own", {1, 4000, 16}, {0xE8, 0x03, 0xD0, 0x07}, 0, 0, 8000,
       {1000, 1000, 2000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMixer mixer(8000);
    auto pcm = std::make_shared<std::vector<uint8_t>>(c.pcm);
    VoiceId v = mixer.CreateClip("clip", c.format, pcm);
    ASSERT_NE(v, kNoVoice);
    ASSERT_TRUE(mixer.SetVolume(v, c.volume));
    ASSERT_TRUE(mixer.SetPan(v, c.pan));
    ASSERT_TRUE(mixer.SetFrequency(v, c.frequency));
    ASSERT_TRUE(mixer.Play(v, false));
    std::vector<int16_t> out = mixer.Render(2);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // The tolerance of one allows for rounding in volume scaling and interpolation.
      EXPECT_NEAR(out[i], c.expected[i], 1) << "sample " << i;
    }
  }
}

TEST(MixingAudioTest, VoicesAddUpAndClipAtFullScale) {
  TestMixer mixer(8000);
  const PcmFormat format{1, 8000, 16};
  VoiceId a = mixer.CreateClip("a", format, Constant16(4, 30000));
  VoiceId b = mixer.CreateClip("b", format, Constant16(2, 10000));
  mixer.Play(a, false);
  mixer.Play(b, false);
  std::vector<int16_t> out = mixer.Render(4);
  // The first two frames sum to 40,000 and are clamped to 32,767; after b's two frames end, a
  // alone gives 30,000.
  EXPECT_EQ(out, (std::vector<int16_t>{32767, 32767, 32767, 32767, 30000, 30000, 30000, 30000}));
  // Out-of-range settings return false: volume may not exceed 0, and pan must stay within ±10,000.
  // A frequency of 0, used in the cases above, is accepted, but 99 is refused.
  EXPECT_FALSE(mixer.SetVolume(a, 1));          // louder than full
  EXPECT_FALSE(mixer.SetPan(a, 10001));
  EXPECT_FALSE(mixer.SetFrequency(a, 99));
  EXPECT_FALSE(mixer.Play(kNoVoice, false));    // an unknown voice
}

}  // namespace
}  // namespace host
