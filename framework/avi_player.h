// The video player: the game's three videos, played in the game's window with
// their sound.
//
// A screen plays a video with PlayVideo, which gives the game's speaker up for
// the length of the video (the video's sound needs the audio device) and
// takes it back afterwards. Videos are read from the game disc. A video that
// is missing or cannot be read is skipped with a log line, and the first time
// in a run with a message box that names the file and the reason; the screen
// goes on.
// Space ends a playing video, and so does closing the window.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace hm {

inline constexpr int kVideoCount = 3;

class AVIPlayer {
 public:
  AVIPlayer();
  ~AVIPlayer();
  AVIPlayer(const AVIPlayer&) = delete;
  AVIPlayer& operator=(const AVIPlayer&) = delete;

  // The file of video index (0 the introduction, 1 and 2 the league set-up
  // and office videos) relative to the disc root; null outside 0 to 2.
  static const char* VideoName(int index);

  // Opens the video from the disc and prepares its decoders: 0 on success,
  // 1 (with a log line naming the file and the reason, and the message box
  // once for each video) on failure.
  int Open(int index);
  // Plays the opened video to its end, or until space is pressed or the
  // window is closed: frames at their times, the sound on the host's video
  // voice (silent when there is no audio device). Nothing without an opened
  // video; a video that breaks while playing is closed.
  void Play();
  // Stops the sound and frees the decoders; nothing when nothing is open.
  void Close();
  // Every video may show its failure box again (a new run, as the tests
  // make one).
  static void ForgetToldFailures();

  bool IsOpen() const { return decoder_ != nullptr; }
  // The index of the video last opened.
  uint8_t Video() const { return video_; }
  // Frames shown by the last Play.
  int FramesShown() const { return frames_shown_; }

 private:
  struct Decoder;
  std::unique_ptr<Decoder> decoder_;
  uint8_t video_ = 0;
  int frames_shown_ = 0;
};

// The speaker gives the audio device up around a video. The platform's
// speaker installs the two hooks: `release` destroys the game's speaker (its
// effects and song stop), `restore` creates a new one in the device set. Empty
// hooks do nothing, as on a machine that runs silent.
struct VideoSpeakerHooks {
  std::function<void()> release;
  std::function<void()> restore;
};
void SetVideoSpeakerHooks(VideoSpeakerHooks hooks);

// What a screen does to show a video: release the speaker, Open, Play,
// Close, restore the speaker. The speaker comes back also when the video
// could not be opened.
void PlayVideo(AVIPlayer& player, int index);

}  // namespace hm
