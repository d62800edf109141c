/*
 * Makes the one speaker: it opens the host's sound device, registers in an atomic pointer that
 * effects, songs and sound threads read through CurrentAudio, and hands the sound channel a Port
 * that loads effects and songs by file. Failures are logged, and they are latched only on the
 * thread that made the speaker. On destruction, sequences and the streaming song are stopped
 * before the port is withdrawn, the registration cleared and the device closed, in that order.
 */
#include "platform/gf_speaker.h"

#include <atomic>
#include <thread>
#include <utility>

#include "framework/log.h"
#include "framework/sound_channel.h"
#include "host/host.h"
#include "platform/gf_devices.h"
#include "platform/gf_song.h"
#include "platform/gf_sound_effect.h"
#include "platform/gf_waveform.h"

namespace hm {

namespace {

// Atomic because sound threads, such as a song's refills, read it through CurrentAudio.
std::atomic<GFSpeaker*> g_speaker{nullptr};
// The thread that makes the speakers: the one thread that may write the latch,
// which has no lock.
std::atomic<std::thread::id> g_latch_thread{};

// Holds the waveform whose data ReadData loaded, alongside the effect's voice made from it.
class EffectOnSpeaker : public SoundEffectPort {
 public:
  bool Load(const std::filesystem::path& file) {
    waveform_ = GFWaveform(file);
    // The effect is loaded only if reading the data succeeded.
    return waveform_.ReadData() && effect_.Load(waveform_);
  }
  bool Play(uint32_t flags) override { return effect_.Play(flags); }
  bool Stop() override { return effect_.Stop(); }
  bool Finished() override { return effect_.Finished(); }
  bool Volume(int32_t hundredths_db) override { return effect_.Volume(hundredths_db); }
  uint64_t LengthMicros() const override { return waveform_.LengthMicros(); }
  void ReleaseWhenFinished() override { effect_.ReleaseWhenFinished(); }

 private:
  GFWaveform waveform_;
  GFSoundEffect effect_;
};

class SongOnSpeaker : public SongPort {
 public:
  bool Load(const std::filesystem::path& file) {
    GFWaveform waveform(file);
    // A song needs only the file's format here; its data is read from the file while it streams.
    return waveform.GetFormat() != nullptr && song_.Load(waveform);
  }
  bool Play(uint32_t flags) override { return song_.Play(flags); }
  bool Stop() override { return song_.Stop(); }
  bool Volume(int32_t hundredths_db) override { return song_.Volume(hundredths_db); }
  bool Finished() const override { return song_.Finished(); }

 private:
  GFSong song_;
};

}  // namespace

// What the sound channel sees of the speaker.
class GFSpeaker::Port : public SpeakerPort {
 public:
  explicit Port(host::Audio& audio) : audio_(audio) {}

  std::unique_ptr<SoundEffectPort> LoadEffect(const std::filesystem::path& file) override {
    auto effect = std::make_unique<EffectOnSpeaker>();
    // A failed load gives the channel a null pointer rather than an empty effect.
    if (!effect->Load(file)) return nullptr;
    return effect;
  }
  std::unique_ptr<SongPort> LoadSong(const std::filesystem::path& file) override {
    auto song = std::make_unique<SongOnSpeaker>();
    if (!song->Load(file)) return nullptr;
    return song;
  }
  host::Audio& Audio() override { return audio_; }

 private:
  host::Audio& audio_;
};

void LatchSoundError(const std::string& text) {
  LogDebug(text);
  // The sound's own threads (a song's refills, a sequence's clips) only log.
  if (std::this_thread::get_id() == g_latch_thread.load()) GFSetError(text);
}

GFSpeaker::GFSpeaker() {
  // Recorded before any check, so that this constructor's own failure messages are latched.
  g_latch_thread.store(std::this_thread::get_id());
  // A second speaker stays unregistered with no device, and its destructor returns at once.
  if (g_speaker.load() != nullptr) {
    LatchSoundError("GFSpeaker:  Speaker already created.");
    return;
  }
  host::Host* h = host::Current();
  host::Audio* audio = h != nullptr ? h->GetAudio() : nullptr;
  if (audio == nullptr) {
    // The host's last error is appended in parentheses when it has one.
    LogInfo("no sound driver: the game runs silent" +
            (h != nullptr && !h->LastError().empty() ? " (" + h->LastError() + ")" : ""));
    LatchSoundError("GFSpeaker:  Error creating DirectSound - No driver.");
    return;
  }
  if (!audio->Open()) {
    LogInfo(audio->LastError() + "; the game runs silent");
    LatchSoundError("GFSpeaker:  Error creating DirectSound.");
    return;
  }
  audio_ = audio;
  port_ = std::make_unique<Port>(*audio);
  // The speaker is registered before the port is published, so loads through the port find
  // CurrentAudio set.
  g_speaker.store(this);
  SetSpeakerPort(port_.get());
}

GFSpeaker::~GFSpeaker() {
  // An unregistered speaker never opened the device, so there is nothing to close.
  if (g_speaker.load() != this) return;
  // Nothing may play on the device once it is closed: the sequences' threads
  // and the song's are stopped and joined first.
  StopSoundSequences();
  GFSong::StopStreaming();
  // The port is withdrawn and the registration cleared before Close, so nothing reaches the device
  // after it is closed.
  SetSpeakerPort(nullptr);
  g_speaker.store(nullptr);
  audio_->Close();
}

GFSpeaker* GFSpeaker::Instance() { return g_speaker.load(); }

host::Audio* GFSpeaker::CurrentAudio() {
  GFSpeaker* speaker = g_speaker.load();
  return speaker != nullptr ? speaker->audio_ : nullptr;
}

}  // namespace hm
