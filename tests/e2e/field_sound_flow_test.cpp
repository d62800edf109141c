// The on-field sound events on the headless speaker with the generated
// sounds: an effect holds its channel for its length, the pre-snap call
// plays its clips back to back and ends within the time a computer snap
// waits for it (the clips' lengths by their files), and the hut cuts the
// call off.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "field/match_state.h"
#include "field/sound_events.h"
#include "framework/game_path.h"
#include "framework/random.h"
#include "framework/sound_channel.h"
#include "host/headless/headless_host.h"
#include "platform/gf_speaker.h"
#include "tests/e2e/generated_tree.h"

namespace hm {
namespace {

namespace fs = std::filesystem;
using Kind = host::AudioLogEntry::Kind;

class FieldSoundFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("hm-field-sound-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    std::string error;
    ASSERT_TRUE(test::LayGeneratedTree(root_, &error)) << error;
    old_root_ = GameRoot();
    SetGameRoot(root_);
    host::SetCurrent(&host_);
    GameSoundOptions().Reset();
    Match().Reset();
    Match().options[kOptionSounds] = 1;
    SoundEvents().Reset();
    speaker_ = std::make_unique<GFSpeaker>();
    ASSERT_TRUE(speaker_->Registered());
  }
  void TearDown() override {
    SoundEvents().Reset();
    speaker_.reset();
    Match().Reset();
    host::SetCurrent(nullptr);
    SetGameRoot(old_root_);
    fs::remove_all(root_);
  }
  // Upkeep every 1/60 s of virtual time until the event has ended; the
  // microseconds that took.
  uint64_t PlayOut(int id) {
    const uint64_t start = host_.NowMicros();
    for (int tick = 0; tick < 60 * 10 && IsSoundEventPlaying(id, 0); ++tick) {
      host_.SleepMicros(1000000 / 60);
      SoundUpkeep();
    }
    return host_.NowMicros() - start;
  }
  uint64_t LengthOf(SoundId id) {
    SoundChannel channel;
    if (!channel.PlayEffect(id, 0) || channel.Effect() == nullptr) return 0;
    const uint64_t length = channel.Effect()->LengthMicros();
    channel.StopEffect();
    return length;
  }
  bool Started(const std::string& file) {
    for (const auto& e : host_.Sound().Log()) {
      if (e.kind == Kind::kStart && e.name.find(file) != std::string::npos) return true;
    }
    return false;
  }

  host::HeadlessHost host_;
  fs::path root_;
  fs::path old_root_;
  std::unique_ptr<GFSpeaker> speaker_;
};

TEST_F(FieldSoundFlow, EffectsHoldTheirChannelForTheirLength) {
  StartSoundEvent(kSoundWhistle);
  EXPECT_TRUE(Started("whistle"));
  SoundUpkeep();
  EXPECT_TRUE(IsSoundEventPlaying(kSoundWhistle, 0));
  const uint64_t played = PlayOut(kSoundWhistle);
  EXPECT_GE(played, 500000u);  // the shortest whistle is 0.6 s
  EXPECT_LE(played, 1500000u);
  EXPECT_FALSE(IsSoundEventPlaying(kSoundWhistle, 0));
}

TEST_F(FieldSoundFlow, TheCallEndsBeforeTheSnapItHoldsAndTheHutCutsItOff) {
  // The hold is the call's own clips by their files: the same lengths the
  // speaker plays them for, and the same with no speaker at all.
  const int32_t hold = SnapCall(2);
  const auto& call = SoundEvents().callSounds;
  uint64_t clips = 0;
  for (SoundId id : call) clips += id != 0 ? LengthOf(id) : 0;
  ASSERT_GT(clips, 1500000u);
  EXPECT_EQ(hold, static_cast<int32_t>((clips * kPlayTicksPerSecond + 999999) / 1000000));
  const uint64_t played = PlayOut(kSoundSnapCall);
  EXPECT_LE(played, static_cast<uint64_t>(hold) * 1000000 / kPlayTicksPerSecond + 1000000 / 60);
  EXPECT_GT(played, 1500000u);
  EXPECT_TRUE(Started("quiet05"));
  speaker_.reset();
  SoundEvents().Reset();
  PresentationRand().Seed(5);
  const int32_t first = SnapCall(2);
  PresentationRand().Seed(5);
  speaker_ = std::make_unique<GFSpeaker>();
  SoundEvents().Reset();
  EXPECT_EQ(SnapCall(2), first) << "the hold does not depend on the sound device";
  PlayOut(kSoundSnapCall);
  // With SOUNDS off nothing is called and nothing holds the snap.
  Match().options[kOptionSounds] = 0;
  EXPECT_EQ(SnapCall(2), 0);
  EXPECT_FALSE(IsSoundEventPlaying(0, 2));
  Match().options[kOptionSounds] = 1;
  host_.Sound().ClearLog();

  SnapCall(2);
  host_.SleepMicros(200000);
  SoundUpkeep();
  ASSERT_TRUE(IsSoundEventPlaying(kSoundSnapCall, 0));
  StartSoundEvent(kSoundHut);
  EXPECT_FALSE(IsSoundEventPlaying(kSoundSnapCall, 0));
  EXPECT_TRUE(IsSoundEventPlaying(kSoundHut, 0));
  EXPECT_TRUE(Started("hut"));
  PlayOut(kSoundHut);
  EXPECT_FALSE(IsSoundEventPlaying(0, 2));
}

}  // namespace
}  // namespace hm
