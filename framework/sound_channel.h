// Playing the game's sounds by SoundId: the sound channel (one effect, one
// streamed song and announcer sequences of spoken clips), and the location
// music of the front-office rooms.
//
// The platform's sound (effects, songs and the speaker itself) sits above
// this folder; it reaches the channel through the ports below, which its
// speaker registers while it exists. Without a registered speaker (a machine
// without sound) everything here plays nothing and fails nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "framework/sound_ids.h"

namespace host {
class Audio;
}

namespace hm {

// --- what the sound needs of the platform ------------------------------

// One effect, its whole file loaded. Deleting it stops it.
class SoundEffectPort {
 public:
  virtual ~SoundEffectPort() = default;
  // flags bit 0: loop.
  virtual bool Play(uint32_t flags) = 0;
  virtual bool Stop() = 0;
  virtual bool Finished() = 0;
  // Hundredths of a decibel, 0 = full volume.
  virtual bool Volume(int32_t hundredths_db) = 0;
  // The clip's length in microseconds, rounded up.
  virtual uint64_t LengthMicros() const = 0;
  // Lets a playing effect play to its end (a looping one to the end of its
  // current pass) after this object is deleted.
  virtual void ReleaseWhenFinished() = 0;
};

// One song streamed from its file. Deleting it stops it.
class SongPort {
 public:
  virtual ~SongPort() = default;
  // flags bit 0: loop. False when it does not start, also when another song
  // is streaming (one song streams at a time).
  virtual bool Play(uint32_t flags) = 0;
  virtual bool Stop() = 0;
  virtual bool Volume(int32_t hundredths_db) = 0;
  virtual bool Finished() const = 0;
};

class SpeakerPort {
 public:
  virtual ~SpeakerPort() = default;
  // An effect with its file read; null when the file cannot be played (the
  // reason is logged, naming the file).
  virtual std::unique_ptr<SoundEffectPort> LoadEffect(const std::filesystem::path& file) = 0;
  // A song ready to play from its file; null when it cannot be.
  virtual std::unique_ptr<SongPort> LoadSong(const std::filesystem::path& file) = 0;
  // The device whose clock paces the sequences' clips.
  virtual host::Audio& Audio() = 0;
};

// The platform's speaker registers itself when it is made and unregisters
// when it goes; null while there is none.
void SetSpeakerPort(SpeakerPort* speaker);
SpeakerPort* CurrentSpeaker();

// Stops every announcer sequence at once and waits for their threads. The
// speaker calls it before it goes.
void StopSoundSequences();

// --- options --------------------------------------------------------------

// SOUNDS (effects and music play), VOICE (the announcer's sequences play)
// and the music volume (0, quietest, to 8): one byte each, kept among the
// game's options and in the league block (the volume), which point the
// sound at them as the program starts, so that the options panel, the
// stereo and the sound all read and write the same byte. Until then (a program without the game's options) the sound keeps
// bytes of its own: both on, volume 8. Main thread.
uint8_t& SoundsOption();
uint8_t& VoiceOption();
uint8_t& MusicVolumeOption();
void BindSoundOptionBytes(uint8_t* sounds, uint8_t* voice, uint8_t* music_volume);

// The process-wide word the sound reads. Main thread.
struct SoundOptions {
  uint16_t return_screen_word = 0;  // the front-office hub the user is in

  // No room, SOUNDS and VOICE on, volume 8.
  void Reset();
};
SoundOptions& GameSoundOptions();

// A music volume level 0-8 as a song volume: -5 x 2^(9 - level) hundredths of
// a decibel (-2560 to -10). Levels above 8 count as 8.
int32_t MusicVolumeHundredths(uint8_t level);

// --- the sound channel ----------------------------------------------------

inline constexpr int kMaxSequenceClips = 12;

// What an announcer sequence's thread shares with its channel.
struct SoundSequence;

class SoundChannel {
 public:
  SoundChannel();
  // Stops the effect and the song; a sequence still playing plays on.
  ~SoundChannel();
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Plays the sound as the channel's effect (flags bit 0: loop). An effect
  // the channel played before plays on to its end. False when nothing plays.
  bool PlayEffect(SoundId id, uint32_t flags);
  void StopEffect();
  // Lets the current effect play on to its end by itself, after the channel
  // is gone (a sound played on the way out of a screen).
  void ReleaseEffect();
  // The current effect (callers poll Finished on it); null when none.
  SoundEffectPort* Effect() const { return effect_.get(); }

  // Streams the sound as the channel's song at the music volume. While
  // another song streams the new one cannot start; the channel then keeps
  // the song it had.
  bool PlaySong(SoundId id, uint32_t flags);
  void StopSong();
  // The current song (callers poll Finished on it); null when none.
  SongPort* Song() const { return song_.get(); }

  // Plays up to 12 clips of a 0-terminated list back to back on a thread of
  // their own; `flags` holds twelve words, one per clip played (bit 0 loop).
  // While a sequence runs a new one is dropped when flags[0] is 0; otherwise
  // it replaces the running one at once. flags[0] is cleared. True unless the
  // thread could not be started.
  bool PlayConcatenatedSounds(const SoundId* ids, uint32_t* flags);
  // Asks the sequence to end after the clip it is playing.
  void StopSequence();
  // True when the channel's last sequence has ended. A caller that waits for
  // it sleeps through the host between looks (the headless machine moves its
  // clock, and with it the sequence, only then).
  bool SequenceFinished() const;

 private:
  std::unique_ptr<SoundEffectPort> effect_;
  std::unique_ptr<SongPort> song_;
  std::shared_ptr<SoundSequence> sequence_;
};

// --- location music -------------------------------------------------------

// Cue 0: the footsteps between rooms. Stops the music first, then loops the
// footsteps until UpdateLocationMusic.
void PlaySoundEffect(int cue);
// The file of a cue of PlaySoundEffect, relative to the game folder; null
// for a cue the table does not have.
const char* CueFileName(int cue);
// The music of the room in return_screen_word; the footsteps end.
void UpdateLocationMusic();
// Plays the song as the location music (always looping) unless the music of
// the same room group is playing already.
void PlayMusic(SoundId id, uint32_t flags);
void StopMusic();
// The location music's song, playing or finished; null when none.
SongPort* LocationSong();
// Stops the music and the footsteps and forgets the room (a fresh start).
void ResetLocationMusic();

}  // namespace hm
