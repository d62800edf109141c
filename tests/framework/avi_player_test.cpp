/*
 * Checks the AVI player against videos written by each test with FFmpeg: MPEG-4 frames alternating
 * red and blue, and optionally a PCM tone. The videos go on a temporary disc that the locator is
 * pointed at. The fixture records the speaker release and restore hooks and every warning. With
 * these the tests check that playback sits between the hooks and runs to its end or stops on space
 * or a window close. They also check that it plays silent without a sound device and that a
 * missing or broken video is reported once per run.
 */
#include "framework/avi_player.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/disc_locator.h"
#include "framework/log.h"
#include "host/headless/headless_host.h"
#include "tests/framework/temp_folder.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr int kFramesPerSecond = 10;
// At 10 frames a second the 8 kHz tone needs 800 samples per frame.
constexpr int kSampleRate = 8000;

// Colours of the frames, by frame parity, as limited-range YUV.
struct Yuv {
  uint8_t y, u, v;
};
constexpr Yuv kRed = {81, 90, 240};
constexpr Yuv kBlue = {41, 240, 110};

// Encodes `frames` frames (red, blue, red...) at 10 a second and, when asked,
// a mono 8 kHz tone as long as the frames, into an AVI file.
class TestVideoWriter {
 public:
  // Frees whatever Write got to, so an early false return leaks nothing; the FFmpeg free calls
  // accept null members, and the file is closed only if it was opened.
  ~TestVideoWriter() {
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_ != nullptr && format_->pb != nullptr) avio_closep(&format_->pb);
    avformat_free_context(format_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
  }

  bool Write(const fs::path& path, int frames, bool with_sound) {
    // The steps run in the order the muxer needs: output context, codec contexts and streams, the
    // opened file, the header, the frames, the flushes, then the trailer.
    if (avformat_alloc_output_context2(&format_, nullptr, "avi", path.c_str()) < 0) return false;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();

    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (vcodec == nullptr) return false;
    video_ = avcodec_alloc_context3(vcodec);
    video_->width = kWidth;
    video_->height = kHeight;
    video_->time_base = {1, kFramesPerSecond};
    video_->framerate = {kFramesPerSecond, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // A group of one makes every frame a key frame, and no B-frames keeps packets in display
    // order.
    video_->gop_size = 1;
    video_->max_b_frames = 0;
    video_->bit_rate = 400000;
    // Containers that want codec headers out of band get them from the encoder's extradata.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(video_, vcodec, nullptr) < 0) return false;
    AVStream* vstream = avformat_new_stream(format_, nullptr);
    avcodec_parameters_from_context(vstream->codecpar, video_);
    // Set before the header is written; the muxer may change a stream's time base then, which is
    // why Drain rescales every packet.
    vstream->time_base = video_->time_base;

    AVStream* astream = nullptr;
    if (with_sound) {
      const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
      audio_ = avcodec_alloc_context3(acodec);
      audio_->sample_rate = kSampleRate;
      audio_->sample_fmt = AV_SAMPLE_FMT_S16;
      av_channel_layout_default(&audio_->ch_layout, 1);
      audio_->time_base = {1, kSampleRate};
      if (avcodec_open2(audio_, acodec, nullptr) < 0) return false;
      astream = avformat_new_stream(format_, nullptr);
      avcodec_parameters_from_context(astream->codecpar, audio_);
      astream->time_base = audio_->time_base;
    }
    if (avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
    if (avformat_write_header(format_, nullptr) < 0) return false;

    const int samples_per_frame = kSampleRate / kFramesPerSecond;
    for (int i = 0; i < frames; ++i) {
      if (!EncodeVideo(i, vstream)) return false;
      // Each video frame is followed by its 800 samples, so 12 frames give 9600 samples, the count
      // the first test expects.
      if (with_sound && !EncodeSound(i * samples_per_frame, samples_per_frame, astream)) return false;
    }
    if (!Drain(video_, nullptr, vstream)) return false;
    if (with_sound && !Drain(audio_, nullptr, astream)) return false;
    return av_write_trailer(format_) >= 0;
  }

 private:
  bool EncodeVideo(int index, AVStream* stream) {
    // The one frame object is unreferenced before each use because it alternates between picture
    // and sound formats.
    av_frame_unref(frame_);
    frame_->format = AV_PIX_FMT_YUV420P;
    frame_->width = kWidth;
    frame_->height = kHeight;
    if (av_frame_get_buffer(frame_, 0) < 0) return false;
    const Yuv c = index % 2 == 0 ? kRed : kBlue;
    for (int y = 0; y < kHeight; ++y) {
      std::fill_n(frame_->data[0] + y * frame_->linesize[0], kWidth, c.y);
    }
    // In 4:2:0 the U and V planes are half size both ways, 32 by 24 here.
    for (int y = 0; y < kHeight / 2; ++y) {
      std::fill_n(frame_->data[1] + y * frame_->linesize[1], kWidth / 2, c.u);
      std::fill_n(frame_->data[2] + y * frame_->linesize[2], kWidth / 2, c.v);
    }
    // pts counts frames, matching the 1/10 s time base.
    frame_->pts = index;
    return Drain(video_, frame_, stream);
  }

  bool EncodeSound(int first_sample, int count, AVStream* stream) {
    av_frame_unref(frame_);
    frame_->format = AV_SAMPLE_FMT_S16;
    frame_->sample_rate = kSampleRate;
    av_channel_layout_default(&frame_->ch_layout, 1);
    frame_->nb_samples = count;
    if (av_frame_get_buffer(frame_, 0) < 0) return false;
    auto* s = reinterpret_cast<int16_t*>(frame_->data[0]);
    for (int i = 0; i < count; ++i) {
      // A 440 Hz sine at amplitude 8000; the phase uses the running sample number, so the tone
      // stays continuous across frames.
      s[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * (first_sample + i) / kSampleRate));
    }
    // pts counts samples, matching the 1/8000 s time base.
    frame_->pts = first_sample;
    return Drain(audio_, frame_, stream);
  }

  // Sends a frame (null: the end) and writes every packet that comes out.
  bool Drain(AVCodecContext* codec, AVFrame* frame, AVStream* stream) {
    if (avcodec_send_frame(codec, frame) < 0) return false;
    while (avcodec_receive_packet(codec, packet_) >= 0) {
      // Packets come out in the codec's time base and must be rescaled to the stream's before the
      // interleaved write.
      av_packet_rescale_ts(packet_, codec->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      if (av_interleaved_write_frame(format_, packet_) < 0) return false;
    }
    return true;
  }

  AVFormatContext* format_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
};

// A disc with the probe file; the videos written onto it by each test.
class AVIPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(Disc() / "game/sounds");
    fs::create_directories(Disc() / "game/avis");
    std::ofstream(Disc() / "game/sounds/frontoff.wav") << "x";
    DiscLocator::SetPlaces([this] { return std::vector<fs::path>{Disc()}; });
    host::SetCurrent(&host_);
    host_.OpenWindow({});
    // Clears the memory of failures already reported, so each test sees its own first failure
    // told.
    AVIPlayer::ForgetToldFailures();
    old_sink_ = SetLogSink([this](LogLevel level, const std::string& m) {
      if (level >= LogLevel::kWarning) warnings_.push_back(m);
    });
    locator_ = std::make_unique<DiscLocator>();
    SetVideoSpeakerHooks({[this] { speaker_.push_back("release"); },
                          [this] { speaker_.push_back("restore"); }});
  }
  void TearDown() override {
    // Undoes the setup in reverse, removing the hooks before the locator, sink, host and disc
    // places.
    SetVideoSpeakerHooks({});
    locator_.reset();
    SetLogSink(old_sink_);
    host::SetCurrent(nullptr);
    DiscLocator::SetPlaces(nullptr);
  }

  fs::path Disc() const { return tree_ / "disc"; }
  void WriteVideo(int index, int frames, bool with_sound) {
    TestVideoWriter writer;
    ASSERT_TRUE(writer.Write(Disc() / AVIPlayer::VideoName(index), frames, with_sound));
  }

  TempFolder tree_{"hm-avi"};
  host::HeadlessHost host_;
  std::unique_ptr<DiscLocator> locator_;
  LogSink old_sink_;
  std::vector<std::string> warnings_;
  std::vector<std::string> speaker_;
};

// Hooks are recorded in call order, so comparing with this checks that each ran exactly once,
// release before restore.
const std::vector<std::string> kSpeakerAround = {"release", "restore"};

TEST_F(AVIPlayerTest, AVideoPlaysToItsEndWithItsSoundBetweenTheSpeakerHooks) {
  WriteVideo(0, 12, true);
  AVIPlayer player;
  PlayVideo(player, 0);
  EXPECT_EQ(speaker_, kSpeakerAround);
  EXPECT_EQ(player.FramesShown(), 12);
  EXPECT_EQ(host_.VideoFrameCount(), 12u);
  EXPECT_FALSE(player.IsOpen());
  EXPECT_TRUE(warnings_.empty());

  // The last frame is blue, at the video's size.
  const host::CapturedVideoFrame& last = host_.LastVideoFrame();
  ASSERT_EQ(last.width, kWidth);
  ASSERT_EQ(last.height, kHeight);
  const uint32_t centre = last.At(kWidth / 2, kHeight / 2);
  // The captured pixel holds alpha in the top byte, red in the next and blue in the lowest.
  EXPECT_EQ(centre >> 24, 0xFFu);          // opaque
  EXPECT_LT((centre >> 16) & 0xFF, 40u);   // red
  EXPECT_GT(centre & 0xFF, 200u);          // blue

  // Frames came at their times and the whole tone played before the end.
  EXPECT_EQ(host_.VideoAudioRate(), kSampleRate);
  EXPECT_EQ(host_.VideoAudioChannels(), 1);
  EXPECT_EQ(host_.VideoAudioFrames(), uint64_t(12 * kSampleRate / kFramesPerSecond));
  // Twelve frames at 10 a second take 1.2 s of the headless clock, so the player waited out each
  // frame's time without running long.
  EXPECT_GE(host_.NowMicros(), 1'200'000u);
  EXPECT_LT(host_.NowMicros(), 1'300'000u);
  EXPECT_FALSE(host_.VideoAudioOpen());

  // The player can be used again.
  PlayVideo(player, 0);
  EXPECT_EQ(player.FramesShown(), 12);
  EXPECT_EQ(host_.VideoFrameCount(), 24u);
}

TEST_F(AVIPlayerTest, SpaceOrClosingTheWindowEndsTheVideoAndItsSound) {
  WriteVideo(1, 12, true);
  AVIPlayer player;
  host_.ScriptKey(3, host::scan::kSpace);  // after the third frame
  PlayVideo(player, 1);
  EXPECT_EQ(player.FramesShown(), 3);
  EXPECT_FALSE(host_.VideoAudioOpen());
  // Three frames end within a fraction of the 1.2 s the full video takes, so the stop came right
  // after the key.
  EXPECT_LT(host_.NowMicros(), 400'000u);
  EXPECT_EQ(speaker_, kSpeakerAround);

  // The quit is scripted five presents ahead, so five more frames are shown before the window
  // closes.
  host_.ScriptQuit(host_.PresentCount() + 5);
  PlayVideo(player, 1);
  EXPECT_EQ(player.FramesShown(), 5);
  EXPECT_TRUE(host_.IsClosed());
}

TEST_F(AVIPlayerTest, WithoutASoundDeviceTheVideoPlaysSilent) {
  WriteVideo(2, 4, true);
  host_.SetVideoAudioAvailable(false);
  AVIPlayer player;
  PlayVideo(player, 2);
  EXPECT_EQ(player.FramesShown(), 4);
  EXPECT_EQ(host_.VideoAudioFrames(), 0u);

  WriteVideo(2, 3, false);  // and so does a video without sound
  host_.SetVideoAudioAvailable(true);
  PlayVideo(player, 2);
  EXPECT_EQ(player.FramesShown(), 3);
  EXPECT_EQ(host_.VideoAudioFrames(), 0u);
  EXPECT_TRUE(warnings_.empty());
}

// The user is told of each video that cannot be shown once in a run, with
// its file and the reason; the program goes on.
TEST_F(AVIPlayerTest, AMissingOrBrokenVideoIsSkippedWithALogLine) {
  // Index 1 gets a RIFF header followed by junk, so its file exists but cannot be opened; no file
  // is ever written for index 0.
  std::ofstream(Disc() / AVIPlayer::VideoName(1), std::ios::binary)
      << std::string("RIFF\x10\0\0\0AVI LIST", 16) << std::string(200, '\x7f');
  struct Case {
    int index;
    const char* named;  // in the log line
  };
  // The out-of-range indices 3 and -1 have no file name and are logged as "video N".
  const Case cases[] = {{0, "hmkintro.avi"}, {1, "home250.avi"}, {3, "video 3"}, {-1, "video -1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    warnings_.clear();
    speaker_.clear();
    AVIPlayer player;
    // Open returns 1 on failure and leaves nothing open, so Play and Close must cope with a player
    // that is not open.
    EXPECT_EQ(player.Open(c.index), 1);
    EXPECT_FALSE(player.IsOpen());
    player.Play();  // nothing to play
    player.Close();
    PlayVideo(player, c.index);
    EXPECT_EQ(speaker_, kSpeakerAround);  // the speaker comes back all the same
    // Each case gives two warnings, one from the direct Open and one from PlayVideo.
    ASSERT_EQ(warnings_.size(), 2u);
    EXPECT_NE(warnings_[0].find(c.named), std::string::npos) << warnings_[0];
  }
  EXPECT_EQ(host_.VideoFrameCount(), 0u);
  // One box for each of the two videos, however often it was asked for.
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_NE(host_.Messages()[0].find("hmkintro.avi"), std::string::npos) << host_.Messages()[0];
  EXPECT_NE(host_.Messages()[1].find("home250.avi"), std::string::npos) << host_.Messages()[1];
  AVIPlayer player;
  PlayVideo(player, 0);
  // A new player asking for video 0 again adds no box, since that failure was already told this
  // run.
  EXPECT_EQ(host_.Messages().size(), 2u);
}

}  // namespace
}  // namespace hm
