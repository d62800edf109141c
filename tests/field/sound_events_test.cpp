// The on-field sound events on a machine without a speaker: which events
// start, how groups cut each other off, what the upkeep frees, and that the
// variation never touches the field's generator.
#include <gtest/gtest.h>

#include "field/field_random.h"
#include "field/match_state.h"
#include "field/sound_events.h"
#include "framework/random.h"

namespace hm {
namespace {

class SoundEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Match().Reset();
    Match().options[kOptionSounds] = 1;
    SoundEvents().Reset();
  }
  void TearDown() override {
    SoundEvents().Reset();
    Match().Reset();
  }
  static int Busy() {
    int n = 0;
    for (const SoundEventChannel& c : SoundEvents().channels) n += c.eventId != 0;
    return n;
  }
};

TEST_F(SoundEventsTest, SoundsOffStartsNothingAndDrawsNothing) {
  Match().options[kOptionSounds] = 0;
  SetFieldSeed(77);
  const uint32_t presentation = PresentationRand().State();
  for (int id = 1; id <= 6; ++id) StartSoundEvent(id);
  SnapCall(2);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(PresentationRand().State(), presentation);
  EXPECT_EQ(FieldRandomGlobals().fieldSeed, 77);
}

TEST_F(SoundEventsTest, VariationDrawsFromThePresentationStreamOnly) {
  SetFieldSeed(77);
  const uint32_t presentation = PresentationRand().State();
  StartSoundEvent(kSoundBlockHit);
  SnapCall(2);
  EXPECT_EQ(FieldRandomGlobals().fieldSeed, 77);
  EXPECT_NE(PresentationRand().State(), presentation);
  // The call: colour, number, a pause, the same colour and number, the end.
  const auto& call = SoundEvents().callSounds;
  EXPECT_GE(call[0], kFirstColourCall);
  EXPECT_LT(call[0], kFirstColourCall + kColourCalls);
  EXPECT_GE(call[1], kFirstNumberCall);
  EXPECT_LT(call[1], kFirstNumberCall + kNumberCalls);
  EXPECT_EQ(call[2], kSnapCallPause);
  EXPECT_EQ(call[3], call[0]);
  EXPECT_EQ(call[4], call[1]);
  EXPECT_EQ(call[5], 0);
  SnapCall(1);
  EXPECT_EQ(call[2], 0);
}

TEST_F(SoundEventsTest, EightChannelsGroupsAndUpkeep) {
  // Hits and whistles (no group) play side by side; a ninth is dropped.
  for (int k = 0; k < 4; ++k) StartSoundEvent(kSoundBlockHit);
  for (int k = 0; k < 3; ++k) StartSoundEvent(kSoundWhistle);
  StartSoundEvent(kSoundCrowd);
  EXPECT_EQ(Busy(), 8);
  StartSoundEvent(kSoundTackleHit);
  EXPECT_EQ(Busy(), 8);
  EXPECT_FALSE(IsSoundEventPlaying(kSoundTackleHit, 0));

  // Nothing could be played here (no speaker): the upkeep frees every
  // effect, the crowd's loop stays until it is stopped.
  SoundUpkeep();
  EXPECT_EQ(Busy(), 1);
  EXPECT_TRUE(IsSoundEventPlaying(kSoundCrowd, 0));
  EXPECT_TRUE(IsSoundEventPlaying(0, 1));

  // The hut and the call cut each other off.
  SnapCall(2);
  EXPECT_TRUE(IsSoundEventPlaying(kSoundSnapCall, 0));
  StartSoundEvent(kSoundHut);
  EXPECT_TRUE(IsSoundEventPlaying(kSoundHut, 0));
  EXPECT_FALSE(IsSoundEventPlaying(kSoundSnapCall, 0));
  SnapCall(2);
  EXPECT_FALSE(IsSoundEventPlaying(kSoundHut, 0));
  EXPECT_TRUE(IsSoundEventPlaying(0, 2));
  EXPECT_EQ(Busy(), 2);

  // An unknown event takes no channel.
  StartSoundEvent(9);
  EXPECT_EQ(Busy(), 2);

  // The end of the pause silences everything, sounds on or off.
  Match().options[kOptionSounds] = 0;
  StopAllSoundEvents();
  EXPECT_EQ(Busy(), 0);
}

}  // namespace
}  // namespace hm
