// The speaker: the sound device itself, made by the device set. Effects and
// songs play through the one speaker there is; while it exists the sound
// channel can reach them (framework/sound_channel.h). A machine whose speaker
// cannot be made runs silent. A speaker can be made again after one has gone
// (around a video), never two at a time.
#pragma once

#include <memory>
#include <string>

#include "host/audio.h"

namespace hm {

class GFSpeaker {
 public:
  // Opens the host's sound device and registers the speaker; on failure the
  // reason is latched and the speaker stays unregistered (the device set
  // then drops it).
  GFSpeaker();
  // Stops every sequence and the streaming song, unregisters, closes the
  // device.
  ~GFSpeaker();
  GFSpeaker(const GFSpeaker&) = delete;
  GFSpeaker& operator=(const GFSpeaker&) = delete;

  // The registered speaker; null when there is none.
  static GFSpeaker* Instance();
  // The registered speaker's device; null when there is none.
  static host::Audio* CurrentAudio();

  bool Registered() const { return Instance() == this; }

 private:
  class Port;

  host::Audio* audio_ = nullptr;
  std::unique_ptr<Port> port_;
};

// Latches a sound failure's message (GFSetError) when it happens on the thread
// that makes the speaker; the sound's own threads only log it, at debug level
// like every such message.
void LatchSoundError(const std::string& text);

}  // namespace hm
