// The staff's voices on the telephone: the clip runs of a voice set, and
// the waits for a call or a reply, which end when the clip does and never
// later than its length and a second.
#include <gtest/gtest.h>

#include <memory>

#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "office/staff_voices.h"

namespace hm {
namespace {

namespace sv = staff_voice;

// A speaker whose effects last `length` and finish after `finish_after`
// looks (never, when negative): a clip that hangs.
class StubEffect : public SoundEffectPort {
 public:
  StubEffect(uint64_t length, int finish_after) : length_(length), left_(finish_after) {}
  bool Play(uint32_t) override { return true; }
  bool Stop() override { return true; }
  bool Finished() override { return left_ >= 0 && left_-- == 0; }
  bool Volume(int32_t) override { return true; }
  uint64_t LengthMicros() const override { return length_; }
  void ReleaseWhenFinished() override {}

 private:
  uint64_t length_;
  int left_;
};

class StubSpeaker : public SpeakerPort {
 public:
  StubSpeaker(uint64_t length, int finish_after) : length_(length), finish_after_(finish_after) {}
  std::unique_ptr<SoundEffectPort> LoadEffect(const std::filesystem::path&) override {
    return std::make_unique<StubEffect>(length_, finish_after_);
  }
  std::unique_ptr<SongPort> LoadSong(const std::filesystem::path&) override { return nullptr; }
  host::Audio& Audio() override { return host_->Sound(); }
  host::HeadlessHost* host_ = nullptr;

 private:
  uint64_t length_;
  int finish_after_;
};

class StaffVoicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::SetCurrent(&host_);
    GameSoundOptions().Reset();
  }
  void TearDown() override {
    SetSpeakerPort(nullptr);
    host::SetCurrent(nullptr);
    GameSoundOptions().Reset();
  }
  host::HeadlessHost host_;
};

TEST_F(StaffVoicesTest, AReplyIsWaitedForUntilItEndsAndNeverLongerThanItsLengthAndASecond) {
  struct Case {
    const char* name;
    int finish_after;  // looks
    uint64_t least, most;
  };
  constexpr uint64_t kLength = 500000;
  const Case cases[] = {
      {"ends after three looks", 3, 30000, 40000},
      {"never ends", -1, kLength + sv::kGraceMicros, kLength + sv::kGraceMicros},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StubSpeaker speaker(kLength, c.finish_after);
    speaker.host_ = &host_;
    SetSpeakerPort(&speaker);
    SoundChannel channel;
    ASSERT_TRUE(channel.PlayEffect(600, 0));
    const uint64_t start = host_.NowMicros();
    sv::WaitForEffect(channel);
    EXPECT_GE(host_.NowMicros() - start, c.least);
    EXPECT_LE(host_.NowMicros() - start, c.most);
    channel.StopEffect();
    SetSpeakerPort(nullptr);
  }
  // Sound off: nothing plays and nothing is waited for.
  SoundsOption() = 0;
  SoundChannel channel;
  EXPECT_FALSE(channel.PlayEffect(600, 0));
  const uint64_t start = host_.NowMicros();
  sv::WaitForEffect(channel);
  sv::WaitForSequence(channel, start + 5000000);
  EXPECT_EQ(host_.NowMicros(), start);
}

TEST_F(StaffVoicesTest, AVoiceOutsideTheSetsFallsIntoTheLastRows) {
  struct Case {
    int voice;
    sv::ClipRange greeting, reaction, parting, first, first_coaches, second;
  };
  const Case cases[] = {
      {0, {559, 7}, {583, 3}, {586, 5}, {567, 8}, {567, 8}, {575, 8}},
      {4, {656, 1}, {664, 3}, {667, 1}, {657, 2}, {657, 2}, {659, 5}},
      {5, {668, 3}, {680, 3}, {686, 1}, {671, 4}, {671, 5}, {676, 4}},
      // An empty post's voice: no greeting of its own.
      {99, {0, 0}, {680, 3}, {686, 1}, {671, 4}, {671, 5}, {676, 4}},
  };
  auto same = [](sv::ClipRange a, sv::ClipRange b) { return a.first == b.first && a.count == b.count; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.voice);
    EXPECT_TRUE(same(sv::Greeting(c.voice), c.greeting));
    EXPECT_TRUE(same(sv::FireReaction(c.voice), c.reaction));
    EXPECT_TRUE(same(sv::PartingLine(c.voice), c.parting));
    EXPECT_TRUE(same(sv::Reply(c.voice, 1), c.first));
    EXPECT_TRUE(same(sv::Reply(c.voice, 1, true), c.first_coaches));
    EXPECT_TRUE(same(sv::Reply(c.voice, 2), c.second));
  }
  EXPECT_EQ(sv::Pick({0, 0}), 0);
  for (int i = 0; i < 50; ++i) {
    const SoundId id = sv::Pick({616, 7});
    EXPECT_TRUE(id >= 616 && id < 623) << id;
  }
}

}  // namespace
}  // namespace hm
