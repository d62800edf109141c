/*
 * Streams a WAV file's data through a one-second voice. Load makes the voice; Play opens the file,
 * fills the voice, claims the single streaming slot and starts a thread that refills every 300 ms.
 * When a non-looping song has written its last byte, the thread waits for the queued sound to play
 * out and then ends the song itself. Stop, the destructor and StopStreaming request a stop, wake
 * and join the thread, and then release the slot and the file.
 */
#include "platform/gf_song.h"

#include <algorithm>
#include <system_error>

#include "framework/log.h"
#include "platform/gf_speaker.h"

namespace hm {

namespace {

constexpr uint64_t kRefillMicros = 300000;

// The song that streams; one at a time.
std::mutex g_streaming_mutex;
GFSong* g_streaming = nullptr;

}  // namespace

GFSong::~GFSong() {
  if (!finished_ || thread_.joinable()) Stop();
  if (buffer_ != host::kNoVoice) {
    if (host::Audio* audio = GFSpeaker::CurrentAudio()) audio->Destroy(buffer_);
  }
  std::lock_guard lock(mutex_);
  CloseFileLocked();
}

bool GFSong::AnyStreaming() {
  std::lock_guard lock(g_streaming_mutex);
  return g_streaming != nullptr;
}

void GFSong::StopStreaming() {
  GFSong* song = nullptr;
  {
    std::lock_guard lock(g_streaming_mutex);
    // The pointer is copied under the lock and Stop is called after the lock is released, because
    // Stop takes g_streaming_mutex itself.
    song = g_streaming;
  }
  // Songs are stopped and deleted on the main thread only, as here, so the
  // song cannot go away in between.
  if (song != nullptr) song->Stop();
}

bool GFSong::Load(const GFWaveform& waveform) {
  if (!finished_ || thread_.joinable()) Stop();
  host::Audio* audio = GFSpeaker::CurrentAudio();
  if (buffer_ != host::kNoVoice && audio != nullptr) audio->Destroy(buffer_);
  buffer_ = host::kNoVoice;

  // The copy replaces waveform_ only once the voice is made, so a failed Load keeps the previous
  // waveform.
  auto copy = std::make_unique<GFWaveform>(waveform);
  if (audio == nullptr || copy->GetFormat() == nullptr) {
    LatchSoundError("Load:  Error creating song buffer.");
    return false;
  }
  // One second of data: for example, 44100 samples of 16-bit stereo give 176400 bytes.
  buffer_size_ = copy->BytesPerSecond();
  buffer_ = audio->CreateStream(copy->Name(), copy->Pcm(), buffer_size_);
  if (buffer_ == host::kNoVoice) {
    LatchSoundError("Load:  Error creating song buffer.");
    return false;
  }
  waveform_ = std::move(copy);
  std::lock_guard lock(mutex_);
  data_position_ = 0;
  return true;
}

bool GFSong::Play(uint32_t flags) {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  {
    std::lock_guard lock(g_streaming_mutex);
    if (g_streaming != nullptr) {
      // Nothing new plays while a song streams: say so.
      LatchSoundError("Play:  Another song is already streaming.");
      return false;
    }
    if (audio == nullptr || !waveform_ || buffer_ == host::kNoVoice) {
      LatchSoundError("Play:  Error playing song.");
      return false;
    }
    // The slot is checked and claimed under one lock, so two Play calls cannot both pass.
    g_streaming = this;
  }
  // Undoes the claim: the file is closed and the slot freed, with the message latched.
  auto give_up = [&](const char* message) {
    LatchSoundError(message);
    {
      std::lock_guard lock(mutex_);
      CloseFileLocked();
    }
    std::lock_guard lock(g_streaming_mutex);
    g_streaming = nullptr;
    return false;
  };

  // A thread left from a stream that ended by itself has finished: join it.
  if (thread_.joinable()) thread_.join();
  bool opened = false;
  {
    std::lock_guard lock(mutex_);
    CloseFileLocked();
    // Seeking to DataOffset plus data_position_ makes a Play after Stop continue where writing
    // stopped; a song that ended by itself was rewound to 0.
    file_ = std::fopen(waveform_->File().c_str(), "rb");
    opened = file_ != nullptr &&
             std::fseek(file_, static_cast<long>(waveform_->DataOffset() + data_position_),
                        SEEK_SET) == 0;
    if (opened) {
      loop_ = (flags & 1) != 0;
      end_of_data_ = false;
      // The first fill happens under the song lock, before the voice starts playing.
      Fill(*audio, audio->StreamSpace(buffer_));
    }
  }
  if (!opened) return give_up("Play:  Error opening song file.");
  if (!audio->Play(buffer_, false)) return give_up("Play:  Error playing song.");

  finished_ = false;
  stop_requested_ = false;
  thread_audio_ = audio;
  // Paired with the EndWorker at the end of StreamThread, or with the one below if the thread
  // cannot be made.
  audio->BeginWorker();
  try {
    thread_ = std::thread(&GFSong::StreamThread, this, audio);
  } catch (const std::system_error&) {
    audio->EndWorker();
    audio->Stop(buffer_);
    // The thread never started, so the song is marked as not playing here.
    finished_ = true;
    return give_up("Play:  Error creating song thread.");
  }
  return true;
}

void GFSong::StreamThread(host::Audio* audio) {
  // Each deadline is the previous deadline plus 300 ms, so time spent refilling does not push the
  // schedule back.
  uint64_t next = audio->NowMicros();
  for (;;) {
    bool ended = false;
    {
      std::lock_guard lock(mutex_);
      ended = end_of_data_;
    }
    if (ended) {
      // What was written plays out before the song stops by itself.
      const uint64_t bps = waveform_->BytesPerSecond();
      // Rounds up to whole microseconds: 88200 queued bytes at 176400 bytes a second give 500000.
      const uint64_t left = (audio->StreamQueued(buffer_) * uint64_t{1000000} + bps - 1) / bps;
      // The song is ended here only when the wait runs its full length; a wait cut short by a stop
      // leaves the cleanup to Stop.
      if (audio->WaitUntil(audio->NowMicros() + left, stop_requested_)) EndOfSong(*audio);
      break;
    }
    next += kRefillMicros;
    if (!audio->WaitUntil(next, stop_requested_)) break;
    PlayNextSegment();
  }
  audio->EndWorker();
}

void GFSong::EndOfSong(host::Audio& audio) {
  {
    std::lock_guard lock(mutex_);
    CloseFileLocked();
    audio.Stop(buffer_);
    finished_ = true;
  }
  std::lock_guard lock(g_streaming_mutex);
  // The slot is cleared only if this song still holds it.
  if (g_streaming == this) g_streaming = nullptr;
}

bool GFSong::PlayNextSegment() {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  std::lock_guard lock(mutex_);
  if (audio == nullptr || file_ == nullptr) {
    LatchSoundError("PlayNextSegment:  Error getting buffer position.");
    return false;
  }
  return Fill(*audio, audio->StreamSpace(buffer_));
}

bool GFSong::Fill(host::Audio& audio, size_t space) {
  uint8_t chunk[16384];  // a multiple of every frame size
  const uint32_t size = waveform_->DataSize();
  while (space > 0 && !end_of_data_) {
    if (data_position_ >= size) {
      // Back to the start either way: a song that does not loop plays from
      // its start when played again.
      RewindLocked();
      // With no data at all, a looping song would rewind endlessly, so it ends as well.
      if (!loop_ || size == 0) {
        end_of_data_ = true;
        break;
      }
      continue;
    }
    // The read is bounded by the free space, the data left and the chunk: with 52920 bytes free
    // and 10000 left, 10000 bytes are read.
    const size_t want = std::min({space, size_t{size - data_position_}, sizeof chunk});
    const size_t got = std::fread(chunk, 1, want, file_);
    const size_t written = audio.WriteStream(buffer_, chunk, got);
    data_position_ += static_cast<uint32_t>(written);
    // The min keeps `space` from wrapping below zero if more was written than was free.
    space -= std::min(space, written);
    if (got < want) {
      // The file lost its end since it was opened: the song ends there.
      LatchSoundError("PlayNextSegment:  Error reading the song file.");
      end_of_data_ = true;
      return false;
    }
    if (written < got) {
      LatchSoundError("PlayNextSegment:  Error locking buffer.");
      return false;
    }
  }
  return true;
}

bool GFSong::Stop() {
  host::Audio* audio = GFSpeaker::CurrentAudio();
  // The flag is set before the wake so that the thread's wait sees it and returns.
  stop_requested_ = true;
  if (thread_.joinable()) {
    // The thread is woken on the device it waits on, which may differ from the current one.
    thread_audio_->Wake();
    thread_.join();
  }
  stop_requested_ = false;
  {
    std::lock_guard lock(g_streaming_mutex);
    if (g_streaming == this) g_streaming = nullptr;
  }
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    CloseFileLocked();
  }
  if (audio == nullptr || !audio->Stop(buffer_)) {
    LatchSoundError("Stop:  Error stopping song.");
    return false;
  }
  return true;
}

bool GFSong::Volume(int32_t hundredths_db) {
  // Out-of-range values are refused before the device is asked.
  if (hundredths_db < host::kVolumeSilent || hundredths_db > host::kVolumeFull) {
    LatchSoundError("Volume:  Error setting volume - invalid parameter.");
    return false;
  }
  host::Audio* audio = GFSpeaker::CurrentAudio();
  if (audio == nullptr || !audio->SetVolume(buffer_, hundredths_db)) {
    LatchSoundError("Volume:  Error SFX setting volume.");
    return false;
  }
  return true;
}

uint32_t GFSong::DataPosition() const {
  std::lock_guard lock(mutex_);
  return data_position_;
}

void GFSong::Rewind() {
  std::lock_guard lock(mutex_);
  RewindLocked();
}

void GFSong::RewindLocked() {
  // The caller holds the song lock; the file is repositioned only while it is open.
  data_position_ = 0;
  if (file_ != nullptr && waveform_) {
    std::fseek(file_, static_cast<long>(waveform_->DataOffset()), SEEK_SET);
  }
}

void GFSong::CloseFileLocked() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace hm
