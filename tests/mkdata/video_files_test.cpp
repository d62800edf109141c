// The generated videos, played through the game's video player on the
// headless host.
#include "tools/mkdata/video_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/atomic_file.h"
#include "framework/avi_player.h"
#include "framework/disc_locator.h"
#include "host/headless/headless_host.h"
#include "host/host.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// The mean brightness of a frame, 0-255.
double MeanLevel(const host::CapturedVideoFrame& f) {
  double sum = 0;
  // Each pixel's low three bytes are read as red, green and blue and averaged, so 0x00FF0000
  // counts as 85.
  for (uint32_t p : f.pixels) sum += ((p >> 16 & 255) + (p >> 8 & 255) + (p & 255)) / 3.0;
  // An empty frame gives 0 rather than dividing by zero.
  return f.pixels.empty() ? 0 : sum / f.pixels.size();
}

class VideoFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "game/sounds");
    std::ofstream(folder_ / "game/sounds/frontoff.wav") << "x";
    // The places and the current host are set before the DiscLocator is built and before the
    // videos are written into the same temporary folder.
    DiscLocator::SetPlaces([this] { return std::vector<fs::path>{folder_.path()}; });
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    locator_ = std::make_unique<DiscLocator>();
    std::string error;
    ASSERT_TRUE(WriteVideoFiles(folder_.path(), &error)) << error;
  }
  void TearDown() override {
    // TearDown undoes SetUp in reverse order, dropping the locator before the host and places it
    // was built against are cleared.
    locator_.reset();
    host::SetCurrent(nullptr);
    DiscLocator::SetPlaces(nullptr);
  }

  TempFolder folder_{"hm-videos"};
  host::HeadlessHost host_;
  std::unique_ptr<DiscLocator> locator_;
};

TEST_F(VideoFilesTest, EachVideoPlaysWholeWithItsStingAndSpaceEndsIt) {
  for (int v = 0; v < kVideoCount; ++v) {
    const int frames = VideoFrameCount(v);
    // Each video must run between 6 and 10 seconds of frames.
    ASSERT_GE(frames, 6 * kVideoFps);
    ASSERT_LE(frames, 10 * kVideoFps);

    AVIPlayer player;
    const uint64_t start = host_.NowMicros();
    PlayVideo(player, v);
    EXPECT_EQ(player.FramesShown(), frames) << v;
    const uint64_t played = host_.NowMicros() - start;
    // Playback may take one frame's time less or two frames' more; at 15 fps and 90 frames that is
    // 5,933,333 to 6,133,333 microseconds.
    EXPECT_GE(played, uint64_t(frames - 1) * 1'000'000 / kVideoFps) << v;
    EXPECT_LE(played, uint64_t(frames + 2) * 1'000'000 / kVideoFps) << v;
    EXPECT_EQ(host_.VideoAudioRate(), kVideoSoundRate) << v;
    // The sound must cover exactly the frames' duration, with integer division rounding down.
    EXPECT_EQ(host_.VideoAudioFrames(), uint64_t(frames) * kVideoSoundRate / kVideoFps) << v;
    EXPECT_EQ(host_.LastVideoFrame().width, kVideoWidth);
    EXPECT_EQ(host_.LastVideoFrame().height, kVideoHeight);
    // It fades out to black at its end ...
    EXPECT_LT(MeanLevel(host_.LastVideoFrame()), 4) << v;

    // ... and space half way through stops it on a picture.
    host_.ScriptKey(host_.PresentCount() + frames / 2, host::scan::kSpace);
    // Space arrives at half the frames; a mean above 12 shows playback stopped on a picture rather
    // than on the black fade.
    PlayVideo(player, v);
    EXPECT_EQ(player.FramesShown(), frames / 2) << v;
    EXPECT_GT(MeanLevel(host_.LastVideoFrame()), 12) << v;
  }
}

TEST(VideoBytesTest, TwoRunsWriteTheSameBytes) {
  std::vector<uint8_t> a, b;
  std::string error;
  // Building video 2 twice must give identical bytes, and they begin with the RIFF header.
  ASSERT_TRUE(BuildVideo(2, a, &error)) << error;
  ASSERT_TRUE(BuildVideo(2, b, &error)) << error;
  EXPECT_EQ(a, b);
  EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "RIFF");
}

}  // namespace
}  // namespace hm
