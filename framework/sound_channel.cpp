#include "framework/sound_channel.h"

#include <array>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "framework/application.h"
#include "framework/disc_locator.h"
#include "framework/game_path.h"
#include "framework/log.h"
#include "host/audio.h"

namespace hm {

namespace {

std::atomic<SpeakerPort*> g_speaker{nullptr};

std::filesystem::path SoundPath(SoundId id) { return ResolveGamePath(SoundFileName(id)); }

// Songs always come from the game disc; effects and clips from the game's
// own folder.
std::filesystem::path DiscSoundPath(SoundId id) { return DiscPath(SoundFileName(id)); }

// A new song takes the place of the one held only when it starts (or nothing
// was held): while the old one streams, no other song can start, and the old
// one plays on instead of being lost.
bool PlayReplacingSong(std::unique_ptr<SongPort>& held, std::unique_ptr<SongPort> song,
                       uint32_t flags) {
  const bool started = song->Play(flags);
  if (started || !held) held = std::move(song);
  return started;
}

}  // namespace

void SetSpeakerPort(SpeakerPort* speaker) { g_speaker.store(speaker); }
SpeakerPort* CurrentSpeaker() { return g_speaker.load(); }

namespace {
uint8_t g_own_sounds_option = 1;
uint8_t g_own_voice_option = 1;
uint8_t g_own_music_volume = 8;
uint8_t* g_sounds_option = &g_own_sounds_option;
uint8_t* g_voice_option = &g_own_voice_option;
uint8_t* g_music_volume = &g_own_music_volume;
}  // namespace

uint8_t& SoundsOption() { return *g_sounds_option; }
uint8_t& VoiceOption() { return *g_voice_option; }
uint8_t& MusicVolumeOption() { return *g_music_volume; }

void BindSoundOptionBytes(uint8_t* sounds, uint8_t* voice, uint8_t* music_volume) {
  g_sounds_option = sounds != nullptr ? sounds : &g_own_sounds_option;
  g_voice_option = voice != nullptr ? voice : &g_own_voice_option;
  g_music_volume = music_volume != nullptr ? music_volume : &g_own_music_volume;
}

void SoundOptions::Reset() {
  *this = SoundOptions{};
  SoundsOption() = 1;
  VoiceOption() = 1;
  MusicVolumeOption() = 8;
}

SoundOptions& GameSoundOptions() {
  static SoundOptions options;
  return options;
}

int32_t MusicVolumeHundredths(uint8_t level) {
  if (level > 8) level = 8;
  return -5 * (int32_t{1} << (9 - level));
}

// --- sequences -------------------------------------------------------------

// What a sequence's thread shares with its channel. The thread owns its own
// copy of the clip list, so neither side can outlive what the other reads.
struct SoundSequence {
  std::atomic<bool> running{true};     // cleared: end after the current clip
  std::atomic<bool> finished{false};   // set by the thread as it ends
  std::atomic<bool> interrupt{false};  // set: end now, cutting the clip off
};

namespace {

using SequenceState = std::shared_ptr<SoundSequence>;

void RunSequence(SequenceState state, SpeakerPort* speaker, std::vector<SoundId> ids,
                 std::array<uint32_t, kMaxSequenceClips> flags) {
  host::Audio& audio = speaker->Audio();
  std::vector<std::unique_ptr<SoundEffectPort>> clips;
  for (SoundId id : ids) {
    if (state->interrupt) break;
    // A clip that cannot be loaded is skipped when the others play.
    clips.push_back(speaker->LoadEffect(SoundPath(id)));
  }
  size_t played = 0;
  for (auto& clip : clips) {
    if (!state->running || state->interrupt) break;
    if (!clip) continue;
    if (!clip->Play(flags[played++])) break;
    // The next clip starts when this one has ended: back to back, no overlap.
    audio.WaitUntil(audio.NowMicros() + clip->LengthMicros(), state->interrupt);
  }
  for (auto& clip : clips) {
    if (clip) clip->Stop();
  }
  clips.clear();
  state->running = false;
  state->finished = true;
  audio.EndWorker();
}

// Every sequence thread, so that each is joined: a finished one when the next
// sequence starts, all of them when the speaker goes.
class SequenceThreads {
 public:
  bool Start(const SequenceState& state, SpeakerPort* speaker, std::vector<SoundId> ids,
             const std::array<uint32_t, kMaxSequenceClips>& flags) {
    JoinFinished();
    host::Audio& audio = speaker->Audio();
    audio.BeginWorker();
    try {
      std::thread thread(RunSequence, state, speaker, std::move(ids), flags);
      std::lock_guard lock(mutex_);
      workers_.push_back({state, std::move(thread)});
    } catch (const std::system_error& e) {
      audio.EndWorker();
      LogError(std::string("unable to start a sound sequence: ") + e.what());
      return false;
    }
    return true;
  }

  // Ends the sequence now and waits for its thread.
  void Interrupt(const SequenceState& state) {
    Take([&](const Worker& w) { return w.state == state; });
  }

  void JoinFinished() {
    Take([](const Worker& w) { return w.state->finished.load(); });
  }

  void StopAll() {
    Take([](const Worker&) { return true; });
  }

 private:
  struct Worker {
    SequenceState state;
    std::thread thread;
  };

  // Removes the matching workers, interrupts the ones still playing and joins
  // them all (outside the lock: a thread never takes it).
  template <typename Match>
  void Take(Match match) {
    std::vector<Worker> taken;
    {
      std::lock_guard lock(mutex_);
      for (auto it = workers_.begin(); it != workers_.end();) {
        if (match(*it)) {
          taken.push_back(std::move(*it));
          it = workers_.erase(it);
        } else {
          ++it;
        }
      }
    }
    for (Worker& w : taken) {
      if (!w.state->finished) {
        w.state->running = false;
        w.state->interrupt = true;
        if (SpeakerPort* speaker = CurrentSpeaker()) speaker->Audio().Wake();
      }
    }
    for (Worker& w : taken) w.thread.join();
  }

  std::mutex mutex_;
  std::vector<Worker> workers_;
};

SequenceThreads& Sequences() {
  // Never destroyed: the speaker joins every thread before it goes, and a
  // list torn down at exit must not meet a thread still in it.
  static SequenceThreads* threads = new SequenceThreads;
  return *threads;
}

}  // namespace

void StopSoundSequences() { Sequences().StopAll(); }

// --- the channel -----------------------------------------------------------

SoundChannel::SoundChannel() = default;

SoundChannel::~SoundChannel() {
  if (CurrentSpeaker() == nullptr) return;
  if (effect_) StopEffect();
  if (song_) StopSong();
}

bool SoundChannel::PlayEffect(SoundId id, uint32_t flags) {
  // The effect played before goes on to its end by itself.
  if (effect_) effect_->ReleaseWhenFinished();
  effect_.reset();
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr || SoundsOption() == 0) return false;
  effect_ = speaker->LoadEffect(SoundPath(id));
  if (!effect_) return false;
  return effect_->Play(flags);
}

void SoundChannel::ReleaseEffect() {
  if (effect_) effect_->ReleaseWhenFinished();
  effect_.reset();
}

void SoundChannel::StopEffect() {
  if (CurrentSpeaker() == nullptr || !effect_) return;
  effect_->Stop();
  effect_.reset();
}

bool SoundChannel::PlaySong(SoundId id, uint32_t flags) {
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr || SoundsOption() == 0) {
    song_.reset();
    return false;
  }
  std::unique_ptr<SongPort> song = speaker->LoadSong(DiscSoundPath(id));
  if (!song) {
    LogDebug(DebugMessage("Could not load song\n"));
    return false;
  }
  song->Volume(MusicVolumeHundredths(MusicVolumeOption()));
  return PlayReplacingSong(song_, std::move(song), flags);
}

void SoundChannel::StopSong() {
  if (CurrentSpeaker() == nullptr || !song_) return;
  song_->Stop();
  song_.reset();
}

bool SoundChannel::PlayConcatenatedSounds(const SoundId* ids, uint32_t* flags) {
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr || VoiceOption() == 0 || ids == nullptr) return true;
  const uint32_t first_flags = flags != nullptr ? flags[0] : 0;
  if (sequence_ && sequence_->running && first_flags == 0) return true;  // dropped
  if (first_flags != 0 && sequence_ && !sequence_->finished) {
    // The new sequence replaces the running one at once.
    Sequences().Interrupt(sequence_);
  }
  if (flags != nullptr) flags[0] = 0;

  std::vector<SoundId> list;
  for (int i = 0; i < kMaxSequenceClips && ids[i] != 0; ++i) list.push_back(ids[i]);
  std::array<uint32_t, kMaxSequenceClips> words{};
  if (flags != nullptr) std::copy_n(flags, kMaxSequenceClips, words.begin());

  auto state = std::make_shared<SoundSequence>();
  if (!Sequences().Start(state, speaker, std::move(list), words)) return false;
  sequence_ = std::move(state);
  return true;
}

void SoundChannel::StopSequence() {
  if (sequence_) sequence_->running = false;
  Sequences().JoinFinished();
}

bool SoundChannel::SequenceFinished() const { return !sequence_ || sequence_->finished; }

// --- location music --------------------------------------------------------

namespace {

struct LocationMusic {
  std::unique_ptr<SoundEffectPort> effect;  // the footsteps
  std::unique_ptr<SongPort> song;
  uint16_t stored_code = 0;  // the return-screen word of the last PlayMusic
};

LocationMusic& Music() {
  // Never destroyed: its song may outlive the sound device at exit, and is
  // harmless once the device is gone, but not once the device is freed.
  static LocationMusic* music = new LocationMusic;
  return *music;
}

constexpr const char* kCueFiles[] = {"game/sounds/walkx4.wav"};

// The rooms that share their hub's music.
uint16_t MusicGroup(uint16_t word) {
  if (word >= 8 && word <= 14) return 7;
  if (word == 19 || word == 21) return 18;
  if (word >= 23 && word <= 25) return 23;
  if (word >= 28 && word <= 32) return 27;
  if (word == 34) return 33;
  if (word >= 36 && word <= 38) return 35;
  return word;
}

}  // namespace

const char* CueFileName(int cue) {
  return cue >= 0 && cue < static_cast<int>(std::size(kCueFiles)) ? kCueFiles[cue] : nullptr;
}

void PlaySoundEffect(int cue) {
  if (cue == 0) StopMusic();
  if (cue < 0 || cue >= static_cast<int>(std::size(kCueFiles))) return;
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr || SoundsOption() == 0) return;
  LocationMusic& m = Music();
  if (m.effect) m.effect->ReleaseWhenFinished();
  m.effect = speaker->LoadEffect(ResolveGamePath(kCueFiles[cue]));
  if (m.effect) m.effect->Play(1);
}

void UpdateLocationMusic() {
  if (CurrentSpeaker() == nullptr) return;
  switch (GameSoundOptions().return_screen_word) {
    case 7: PlayMusic(sound_id::kJazzMusic, 0); break;
    case 18: PlayMusic(sound_id::kCountryMusic, 0); break;
    case 23: PlayMusic(sound_id::kRapMusic, 0); break;
    case 27: PlayMusic(sound_id::kOldieMusic, 0); break;
    case 33: PlayMusic(sound_id::kFrontOfficeMusic, 0); break;
    case 35: PlayMusic(sound_id::kClassicMusic, 0); break;
    default: StopMusic(); break;
  }
  // The footsteps end as the new room's music starts.
  LocationMusic& m = Music();
  if (m.effect) m.effect->Stop();
  m.effect.reset();
}

void PlayMusic(SoundId id, uint32_t flags) {
  LocationMusic& m = Music();
  const uint16_t word = GameSoundOptions().return_screen_word;
  if (m.song && MusicGroup(word) == m.stored_code) return;  // the music goes on
  m.stored_code = word;
  SpeakerPort* speaker = CurrentSpeaker();
  if (speaker == nullptr || SoundsOption() == 0) {
    m.song.reset();
    return;
  }
  std::unique_ptr<SongPort> song = speaker->LoadSong(DiscSoundPath(id));
  if (!song) {
    LogDebug(DebugMessage("Could not load song\n"));
    return;
  }
  if (!song->Volume(MusicVolumeHundredths(MusicVolumeOption()))) {
    LogDebug(DebugMessage(" Could not adjust volume on this GFSong\n"));
  }
  if (!PlayReplacingSong(m.song, std::move(song), flags | 1)) {
    LogDebug(DebugMessage("Could not play song\n"));
  }
}

void StopMusic() {
  LocationMusic& m = Music();
  if (CurrentSpeaker() == nullptr || !m.song) return;
  if (!m.song->Stop()) LogDebug(DebugMessage("Could not stop song\n"));
  m.song.reset();
}

SongPort* LocationSong() { return Music().song.get(); }

void ResetLocationMusic() {
  LocationMusic& m = Music();
  m.song.reset();
  m.effect.reset();
  m.stored_code = 0;
}

}  // namespace hm
