// The headless backend's video entries: frames are captured and counted as
// presents, and the video's sound lasts its length in virtual time.
#include <gtest/gtest.h>

#include <vector>

#include "host/headless/headless_host.h"

namespace host {
namespace {

TEST(HeadlessVideoTest, FramesAreCapturedAndCountAsPresentsWithoutPacing) {
  HeadlessHost h;
  h.OpenWindow({});
  h.ScriptKey(2, scan::kSpace);
  // 3 x 2 pixels in rows of 4 pixels (16 bytes): the padding is not copied.
  std::vector<uint32_t> pixels = {0xFF102030, 2, 3, 0xDEAD, 4, 5, 0xFFA0B0C0, 0xDEAD};
  VideoFrameView frame{reinterpret_cast<const uint8_t*>(pixels.data()), 3, 2, 16};
  Event e;
  EXPECT_FALSE(h.PollEvent(e));
  h.PresentVideo(frame);
  h.PresentVideo(frame);
  ASSERT_TRUE(h.PollEvent(e));  // scripted input reaches a playing video
  EXPECT_EQ(e.scancode, scan::kSpace);
  EXPECT_EQ(h.VideoFrameCount(), 2u);
  EXPECT_EQ(h.PresentCount(), 2u);
  EXPECT_EQ(h.NowMicros(), 0u);
  EXPECT_EQ(h.LastVideoFrame().width, 3);
  EXPECT_EQ(h.LastVideoFrame().At(0, 0), 0xFF102030u);
  EXPECT_EQ(h.LastVideoFrame().At(2, 1), 0xFFA0B0C0u);
  EXPECT_EQ(h.LastFrame().width, 0);  // no 8-bit frame was shown
}

TEST(HeadlessVideoTest, QueuedSoundPlaysOutInVirtualTime) {
  HeadlessHost h;
  ASSERT_TRUE(h.OpenVideoAudio(22050, 2));
  std::vector<int16_t> second(22050 * 2);
  h.QueueVideoAudio(second.data(), 22050);
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 1'000'000u);
  h.SleepMicros(400'000);
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 600'000u);
  h.QueueVideoAudio(second.data(), 11025);  // follows what is still queued
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 1'100'000u);
  h.SleepMicros(2'000'000);
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 0u);
  h.QueueVideoAudio(second.data(), 22050);  // after a gap it starts from now
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 1'000'000u);
  EXPECT_EQ(h.VideoAudioFrames(), 22050u * 2 + 11025);
  h.CloseVideoAudio();
  EXPECT_EQ(h.VideoAudioQueuedMicros(), 0u);
  h.QueueVideoAudio(second.data(), 10);
  EXPECT_EQ(h.VideoAudioFrames(), 22050u * 2 + 11025);

  EXPECT_FALSE(h.OpenVideoAudio(22050, 6));
  h.SetVideoAudioAvailable(false);
  EXPECT_FALSE(h.OpenVideoAudio(22050, 2));
  EXPECT_FALSE(h.LastError().empty());
}

}  // namespace
}  // namespace host
