// The sound channel and the location music over the platform's speaker, on
// the headless device: what plays when, in virtual time.
#include "framework/sound_channel.h"

#include <gtest/gtest.h>

#include "platform/gf_song.h"
#include "tests/platform/sound_fixture.h"

namespace hm {
namespace {

using test::AudioLogEntry;
using test::Kind;
using test::SoundTest;

// Builders for the expected device log. The fixture's clip lengths appear here scaled by 1000: a
// clip of 100 ends 100000 after its start. Start's loop flag defaults to off; End and Stop never
// set it.
AudioLogEntry Start(uint64_t at, SoundId id, bool loop = false) {
  return {at, Kind::kStart, SoundFileName(id), loop};
}
AudioLogEntry End(uint64_t at, SoundId id) { return {at, Kind::kEnd, SoundFileName(id), false}; }
AudioLogEntry Stop(uint64_t at, SoundId id) { return {at, Kind::kStop, SoundFileName(id), false}; }

// Every test here starts the speaker and registers four clips, of lengths 100, 250, 50 and 80, as
// kA to kD.
class SoundChannelTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    StartSpeaker();
    Sound(kA, 100);
    Sound(kB, 250);
    Sound(kC, 50);
    Sound(kD, 80);
  }
  static constexpr SoundId kA = sound_id::kFirstCity;
  static constexpr SoundId kB = sound_id::kFirstClub;
  static constexpr SoundId kC = sound_id::kFirstNumber + 3;
  static constexpr SoundId kD = sound_id::kFirstStaffVoice;
  // Per-clip flags handed to each sequence, all zero by default. The tests below show that a set
  // first flag makes a new sequence replace a running one.
  uint32_t flags_[kMaxSequenceClips] = {};
};

TEST_F(SoundChannelTest, ASequencePlaysItsClipsBackToBack) {
  SoundChannel channel;
  EXPECT_TRUE(channel.SequenceFinished());
  Run(20000);
  // The 0 ends the id list.
  const SoundId ids[] = {kA, kB, kC, 0};
  ASSERT_TRUE(channel.PlayConcatenatedSounds(ids, flags_));
  EXPECT_FALSE(channel.SequenceFinished());
  // Worked: kA starts at 20000 and ends at 120000, kB runs 250 to 370000, and kC runs 50 to
  // 420000; 20000 + 399999 is one short of that.
  Run(399999);
  EXPECT_FALSE(channel.SequenceFinished());
  Run(1);
  EXPECT_TRUE(channel.SequenceFinished());
  const std::vector<AudioLogEntry> expected = {
      Start(20000, kA), End(120000, kA), Start(120000, kB),
      End(370000, kB),  Start(370000, kC), End(420000, kC),
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(SoundChannelTest, ANewSequenceIsDroppedOrReplacesTheRunningOneAtOnce) {
  SoundChannel channel;
  const SoundId first[] = {kA, kB, kC, 0};
  const SoundId second[] = {kD, kA, 0};
  ASSERT_TRUE(channel.PlayConcatenatedSounds(first, flags_));
  Run(150000);
  // With the first flag clear the new sequence is dropped while one runs.
  ASSERT_TRUE(channel.PlayConcatenatedSounds(second, flags_));
  Run(50000);
  // With it set, the running sequence stops in the middle of its clip and the
  // new one starts at the same moment.
  flags_[0] = 1;
  ASSERT_TRUE(channel.PlayConcatenatedSounds(second, flags_));
  // The call clears the first flag, so reusing flags_ would not replace again.
  EXPECT_EQ(flags_[0], 0u);
  Run(1000000);
  EXPECT_TRUE(channel.SequenceFinished());
  // kB, started at 100000, is cut at 200000, well before its end at 350000; kD runs 80 to 280000
  // and kA follows to 380000. The dropped call at 150000 left no trace.
  const std::vector<AudioLogEntry> expected = {
      Start(0, kA),      End(100000, kA), Start(100000, kB), Stop(200000, kB),
      Start(200000, kD), End(280000, kD), Start(280000, kA), End(380000, kA),
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(SoundChannelTest, AStoppedSequenceEndsAfterItsClipAndLongListsPlayTwelve) {
  SoundChannel channel;
  const SoundId ids[] = {kA, kB, kC, 0};
  ASSERT_TRUE(channel.PlayConcatenatedSounds(ids, flags_));
  Run(150000);
  // Stopped at 150000 during kB, which began at 100000 and lasts 250, so the sequence finishes at
  // 350000; Run(199999) leaves it one short.
  channel.StopSequence();
  Run(199999);
  EXPECT_FALSE(channel.SequenceFinished());
  Run(1);
  EXPECT_TRUE(channel.SequenceFinished());
  EXPECT_EQ(Log().back(), End(350000, kB));
  Run(100000);
  EXPECT_EQ(Log().size(), 4u);  // the third clip never started

  host_.Sound().ClearLog();
  std::vector<SoundId> fifteen(15, kC);
  fifteen.push_back(0);
  // Of the fifteen clips asked for, only twelve reach the device.
  ASSERT_TRUE(channel.PlayConcatenatedSounds(fifteen.data(), flags_));
  Run(2000000);
  EXPECT_EQ(Log().size(), 24u);  // 12 clips, each started and ended
}

TEST_F(SoundChannelTest, AClipThatCannotBeLoadedIsSkippedAndTheOthersFollowOn) {
  SoundChannel channel;
  const SoundId ids[] = {kA, sound_id::kFax, kC, 0};  // no fax.wav in this game
  ASSERT_TRUE(channel.PlayConcatenatedSounds(ids, flags_));
  // The missing clip leaves no gap: kC starts the moment kA ends, at 100000.
  Run(1000000);
  const std::vector<AudioLogEntry> expected = {
      Start(0, kA), End(100000, kA), Start(100000, kC), End(150000, kC)};
  EXPECT_EQ(Log(), expected);
  EXPECT_TRUE(Logged("game/sounds/fax.wav: the sound file cannot be opened"));
}

TEST_F(SoundChannelTest, AChannelGoneBeforeItsSequencePlaysOnAndIsJoinedLater) {
  const SoundId ids[] = {kA, kC, 0};
  {
    SoundChannel channel;
    ASSERT_TRUE(channel.PlayConcatenatedSounds(ids, flags_));
    // The channel is destroyed at 50000 after StopSequence, yet kA still plays to 100000 and kC,
    // the next clip, never starts.
    Run(50000);
    channel.StopSequence();
  }
  Run(1000000);
  const std::vector<AudioLogEntry> expected = {Start(0, kA), End(100000, kA)};
  EXPECT_EQ(Log(), expected);
}

TEST_F(SoundChannelTest, OptionsAndEffects) {
  SoundChannel channel;
  // With the voice option off, the sequence is accepted, reports finished at once and logs
  // nothing.
  VoiceOption() = 0;
  const SoundId ids[] = {kA, 0};
  EXPECT_TRUE(channel.PlayConcatenatedSounds(ids, flags_));
  EXPECT_TRUE(channel.SequenceFinished());

  // An effect replaced by the next plays on to its end.
  EXPECT_TRUE(channel.PlayEffect(kB, 0));
  Run(100000);
  // kB, 250 long, started at 0; kA replaces it as the channel's effect at 100000, but kB goes on
  // and ends at 250000, after kA's end at 200000.
  EXPECT_TRUE(channel.PlayEffect(kA, 0));
  ASSERT_NE(channel.Effect(), nullptr);
  Run(50000);
  EXPECT_FALSE(channel.Effect()->Finished());
  Run(50000);
  EXPECT_TRUE(channel.Effect()->Finished());
  // Lets kB reach its end at 250000 so the log is complete.
  Run(100000);

  SoundsOption() = 0;
  // With sounds off, PlayEffect refuses and the channel holds no effect.
  EXPECT_FALSE(channel.PlayEffect(kA, 0));
  EXPECT_EQ(channel.Effect(), nullptr);
  const std::vector<AudioLogEntry> expected = {
      Start(0, kB), Start(100000, kA), End(200000, kA), End(250000, kB)};
  EXPECT_EQ(Log(), expected);
}

// --- location music ---------------------------------------------------------

class LocationMusicTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    StartSpeaker();
    for (SoundId id : {sound_id::kJazzMusic, sound_id::kCountryMusic, sound_id::kRapMusic,
                       sound_id::kOldieMusic, sound_id::kFrontOfficeMusic,
                       sound_id::kClassicMusic}) {
      // Each hub song is 2000 long and the footsteps 400.
      Sound(id, 2000);
    }
    Sound("game/sounds/walkx4.wav", 400);
  }
  // Moving to a room is a change of return_screen_word followed by UpdateLocationMusic.
  void EnterRoom(uint16_t word) {
    GameSoundOptions().return_screen_word = word;
    UpdateLocationMusic();
  }
};

TEST_F(LocationMusicTest, EachHubPlaysItsOwnMusic) {
  const std::vector<std::pair<uint16_t, SoundId>> rooms = {
      {7, sound_id::kJazzMusic},  {18, sound_id::kCountryMusic},
      {23, sound_id::kRapMusic},  {27, sound_id::kOldieMusic},
      {33, sound_id::kFrontOfficeMusic}, {35, sound_id::kClassicMusic},
      {9, 0},  {2, 0},  // other rooms are quiet
  };
  for (const auto& [word, music] : rooms) {
    SCOPED_TRACE(word);
    // Each room starts after ResetLocationMusic and with an empty log, so the entries belong to
    // this room alone.
    ResetLocationMusic();
    host_.Sound().ClearLog();
    EnterRoom(word);
    Run(100000);
    if (music == 0) {
      EXPECT_TRUE(Log().empty());
      EXPECT_FALSE(GFSong::AnyStreaming());
    } else {
      // Only the start is logged: 100000 is far short of the song's 2000000.
      ASSERT_EQ(Log().size(), 1u);
      EXPECT_EQ(Log()[0].name, SoundFileName(music));
      EXPECT_TRUE(GFSong::AnyStreaming());
    }
  }
}

TEST_F(LocationMusicTest, WalkingBetweenRoomsStopsTheMusicForTheFootsteps) {
  EnterRoom(7);
  Run(500000);
  PlaySoundEffect(0);  // leaving: the music stops, the footsteps loop
  Run(1000000);
  EnterRoom(18);  // the next room: its music, the footsteps end
  Run(3000000);   // the music loops on
  EXPECT_TRUE(GFSong::AnyStreaming());
  // The footsteps start looped at 500000 and, though 400 long, log no end before they are stopped
  // at 1500000; the country song logs no end, though the run passes its 2000000 length.
  const std::vector<AudioLogEntry> expected = {
      Start(0, sound_id::kJazzMusic),
      Stop(500000, sound_id::kJazzMusic),
      {500000, Kind::kStart, "game/sounds/walkx4.wav", true},
      Start(1500000, sound_id::kCountryMusic),
      {1500000, Kind::kStop, "game/sounds/walkx4.wav", true},
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(LocationMusicTest, TheMusicOfARoomGroupGoesOnAndASecondSongStaysSilent) {
  GameSoundOptions().return_screen_word = 9;
  PlayMusic(sound_id::kJazzMusic, 0);  // stored code 9: its group is 7
  Run(100000);
  GameSoundOptions().return_screen_word = 10;  // group 7, not the stored 9
  PlayMusic(sound_id::kJazzMusic, 0);           // a second song that cannot start
  GameSoundOptions().return_screen_word = 9;   // group 7, stored code now 10
  PlayMusic(sound_id::kJazzMusic, 0);
  Run(100000);
  StopMusic();  // the song that plays is the one stopped
  EXPECT_FALSE(GFSong::AnyStreaming());
  const std::vector<AudioLogEntry> expected = {
      Start(0, sound_id::kJazzMusic), Stop(200000, sound_id::kJazzMusic)};
  EXPECT_EQ(Log(), expected);
  EXPECT_TRUE(Logged("Could not play song"));

  GameSoundOptions().return_screen_word = 7;
  PlayMusic(sound_id::kJazzMusic, 0);
  GameSoundOptions().return_screen_word = 9;  // group 7 = the stored 7: nothing new
  PlayMusic(sound_id::kJazzMusic, 0);
  // Only the call under code 7 starts a song again, the third entry; the call under 9 after it
  // adds nothing.
  EXPECT_EQ(Log().size(), 3u);
}

TEST_F(LocationMusicTest, SoundsOffStillStopsTheMusicForTheFootsteps) {
  EnterRoom(33);
  Run(100000);
  SoundsOption() = 0;
  PlaySoundEffect(0);
  Run(100000);
  // With sounds off the music is still stopped, but no footsteps entry follows.
  const std::vector<AudioLogEntry> expected = {Start(0, sound_id::kFrontOfficeMusic),
                                               Stop(100000, sound_id::kFrontOfficeMusic)};
  EXPECT_EQ(Log(), expected);
}

// --- no speaker -------------------------------------------------------------

class SilentSoundTest : public SoundTest {};

TEST_F(SilentSoundTest, WithoutASoundDeviceNothingPlaysAndNothingFails) {
  struct Machine {
    const char* what;
    bool device;
    bool opens;
    const char* latched;
  };
  // Two ways to have no sound: no device at all, or one whose open fails. Each logs its own
  // message and then the silent-game notice.
  for (const Machine& m : {Machine{"no sound driver", false, true, "No driver."},
                           Machine{"a device that cannot open", true, false,
                                   "GFSpeaker:  Error creating DirectSound."}}) {
    SCOPED_TRACE(m.what);
    ClearMessages();
    host_.SetSoundDevice(m.device);
    host_.Sound().SetOpenFails(!m.opens);
    Sound(sound_id::kFax, 100);
    Sound(sound_id::kJazzMusic, 1000);
    GFSpeaker speaker;
    EXPECT_FALSE(speaker.Registered());
    EXPECT_EQ(CurrentSpeaker(), nullptr);
    EXPECT_TRUE(Logged(m.latched));
    EXPECT_TRUE(Logged("the game runs silent"));

    SoundChannel channel;
    EXPECT_FALSE(channel.PlayEffect(sound_id::kFax, 0));
    EXPECT_FALSE(channel.PlaySong(sound_id::kJazzMusic, 1));
    const SoundId ids[] = {sound_id::kFax, 0};
    uint32_t flags[kMaxSequenceClips] = {};
    // A sequence is accepted with no speaker, and is finished at once.
    EXPECT_TRUE(channel.PlayConcatenatedSounds(ids, flags));
    EXPECT_TRUE(channel.SequenceFinished());
    GameSoundOptions().return_screen_word = 7;
    UpdateLocationMusic();
    PlaySoundEffect(0);
    Run(500000);
    // None of the calls above reached the device log.
    EXPECT_TRUE(Log().empty());
  }
}

TEST_F(SilentSoundTest, OneSpeakerAtATimeAndANewOneAfterTheOldHasGone) {
  Sound(sound_id::kFax, 100);
  auto first = std::make_unique<GFSpeaker>();
  ASSERT_TRUE(first->Registered());
  GFSpeaker second;
  // While the first is registered, a second speaker is refused and says so.
  EXPECT_FALSE(second.Registered());
  EXPECT_TRUE(Logged("GFSpeaker:  Speaker already created."));
  first.reset();  // as around a video
  // Destroying the registered speaker clears the current one, which lets the next one register and
  // effects play again.
  EXPECT_EQ(CurrentSpeaker(), nullptr);
  GFSpeaker again;
  ASSERT_TRUE(again.Registered());
  SoundChannel channel;
  EXPECT_TRUE(channel.PlayEffect(sound_id::kFax, 0));
}

}  // namespace
}  // namespace hm
