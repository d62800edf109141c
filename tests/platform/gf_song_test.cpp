#include "platform/gf_song.h"

#include <gtest/gtest.h>

#include "platform/gf_sound_effect.h"
#include "tests/platform/sound_fixture.h"

namespace hm {
namespace {

using test::Kind;
using test::SoundTest;

class SongTest : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    StartSpeaker();
  }
  // A loaded song of the given length (8,000 bytes a second).
  std::unique_ptr<GFSong> Song(const std::string& name, uint32_t millis) {
    Sound(name, millis);
    auto song = std::make_unique<GFSong>();
    EXPECT_TRUE(song->Load(GFWaveform(ResolveGamePath(name))));
    return song;
  }
};

TEST_F(SongTest, StreamsOneSecondAheadAndStopsByItselfAtItsEnd) {
  auto song = Song("game/sounds/three.wav", 3000);
  EXPECT_EQ(song->BufferSize(), 8000u);
  EXPECT_TRUE(song->Finished());
  ASSERT_TRUE(song->Play(0));
  EXPECT_FALSE(song->Finished());
  EXPECT_EQ(song->DataPosition(), 8000u);  // one second written
  Run(1000000);  // refills at 300, 600 and 900 ms, each of what had played
  EXPECT_EQ(song->DataPosition(), 8000u + 3 * 2400u);
  EXPECT_TRUE(GFSong::AnyStreaming());
  Run(2100000);
  EXPECT_TRUE(song->Finished());
  EXPECT_FALSE(GFSong::AnyStreaming());
  // It played whole: the stop comes as its last byte has played.
  const std::vector<test::AudioLogEntry> expected = {
      {0, Kind::kStart, "game/sounds/three.wav", false},
      {3000000, Kind::kStop, "game/sounds/three.wav", false},
  };
  EXPECT_EQ(Log(), expected);
  EXPECT_EQ(song->DataPosition(), 0u);  // played again, it starts afresh
}

TEST_F(SongTest, AShortLoopingSongRepeatsWithoutAGap) {
  auto song = Song("game/sounds/short.wav", 500);  // 4,000 bytes
  ASSERT_TRUE(song->Play(1));
  EXPECT_EQ(song->DataPosition(), 4000u);  // twice over: the second time to its end
  Run(1000000);
  // 8,000 + 3 x 2,400 bytes written, a whole number of passes and 3,200.
  EXPECT_EQ(song->DataPosition(), 3200u);
  Run(5000000);
  EXPECT_FALSE(song->Finished());
  EXPECT_EQ(Log().size(), 1u);  // started once, never ran dry or stopped
}

TEST_F(SongTest, PlayReportsThatAnotherSongStreamsAndNothingNewPlays) {
  auto first = Song("game/sounds/first.wav", 2000);
  auto second = Song("game/sounds/second.wav", 2000);
  ASSERT_TRUE(first->Play(1));
  EXPECT_FALSE(second->Play(1));
  EXPECT_TRUE(Logged("Play:  Another song is already streaming."));
  EXPECT_TRUE(second->Finished());
  Run(500000);
  ASSERT_TRUE(first->Stop());
  EXPECT_TRUE(first->Finished());
  ASSERT_TRUE(second->Play(1));
  Run(500000);
  const std::vector<test::AudioLogEntry> expected = {
      {0, Kind::kStart, "game/sounds/first.wav", false},
      {500000, Kind::kStop, "game/sounds/first.wav", false},
      {500000, Kind::kStart, "game/sounds/second.wav", false},
  };
  EXPECT_EQ(Log(), expected);
}

TEST_F(SongTest, ASongDeletedOrLeftByItsSpeakerWhileStreamingIsStoppedFirst) {
  auto song = Song("game/sounds/long.wav", 5000);
  ASSERT_TRUE(song->Play(1));
  Run(400000);
  song.reset();  // joins its thread before the song goes
  Run(1000000);
  EXPECT_FALSE(GFSong::AnyStreaming());

  auto other = Song("game/sounds/other.wav", 5000);
  ASSERT_TRUE(other->Play(1));
  Run(400000);
  speaker_.reset();  // the device goes: the song stops with it
  EXPECT_FALSE(GFSong::AnyStreaming());
  EXPECT_TRUE(other->Finished());
  EXPECT_FALSE(other->Stop());  // nothing to stop any more, and nothing breaks
  const std::vector<test::AudioLogEntry> log = Log();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], (test::AudioLogEntry{400000, Kind::kStop, "game/sounds/long.wav", false}));
  EXPECT_EQ(log[3], (test::AudioLogEntry{1800000, Kind::kStop, "game/sounds/other.wav", false}));
}

TEST_F(SongTest, EffectsPlayTheirLengthAndRefuseControlsOutOfRange) {
  Sound("game/sounds/fx.wav", 120);
  GFWaveform wave(ResolveGamePath("game/sounds/fx.wav"));
  GFSoundEffect effect;
  EXPECT_FALSE(effect.Load(wave));  // the data is not read yet
  ASSERT_TRUE(wave.ReadData());
  ASSERT_TRUE(effect.Load(wave));
  ASSERT_TRUE(effect.Play(0));
  Run(100000);
  EXPECT_FALSE(effect.Finished());
  Run(20000);
  EXPECT_TRUE(effect.Finished());

  struct Control {
    bool ok;
    const char* message;
  };
  const std::vector<Control> controls = {
      {effect.Volume(-10001), "Volume:  Error setting volume - invalid parameter."},
      {effect.Pan(10001), "Pan:  Error setting pan - invalid parameter."},
      {effect.Frequency(50), "Frequency:  Error setting frequency - invalid parameter."},
  };
  for (const Control& c : controls) {
    EXPECT_FALSE(c.ok) << c.message;
    EXPECT_TRUE(Logged(c.message)) << c.message;
  }
  EXPECT_TRUE(effect.Volume(-600));
  EXPECT_TRUE(effect.Pan(-300));
  EXPECT_TRUE(effect.Frequency(11025));
}

}  // namespace
}  // namespace hm
