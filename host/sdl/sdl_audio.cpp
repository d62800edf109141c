// The real sound device: SDL's callback thread is the one mixing thread; it
// mixes every playing voice into 16-bit stereo at the device's rate.
#include "host/sdl/sdl_audio.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>

#include "host/audio_mixer.h"

namespace host {
namespace {

class SdlAudio : public MixingAudio {
 public:
  SdlAudio() : start_(std::chrono::steady_clock::now()) {}
  ~SdlAudio() override {
    Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open() override {
    if (device_ != 0) return true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
      SetLastError(std::string("Unable to open the sound device: ") + SDL_GetError());
      return false;
    }
    StartMixing(static_cast<uint32_t>(have.freq));
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Close() override {
    if (device_ == 0) return;
    // Closing waits for a callback in progress; no mixing happens after it.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    StopMixing();
  }

  bool IsOpen() const override { return device_ != 0; }

  uint64_t NowMicros() const override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count());
  }

  bool WaitUntil(uint64_t micros, const std::atomic<bool>& cancel) override {
    std::unique_lock lock(wait_mutex_);
    const auto deadline = start_ + std::chrono::microseconds(micros);
    return !wake_.wait_until(lock, deadline, [&] { return cancel.load(); });
  }

  void Wake() override {
    // Taking the lock orders the waker's flag before a waiter's next look.
    std::lock_guard lock(wait_mutex_);
    wake_.notify_all();
  }

 private:
  static void SDLCALL Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<int16_t*>(stream),
                                      static_cast<size_t>(bytes) / 4);
  }

  std::chrono::steady_clock::time_point start_;
  SDL_AudioDeviceID device_ = 0;
  std::mutex wait_mutex_;
  std::condition_variable wake_;
};

}  // namespace

std::unique_ptr<Audio> CreateSdlAudio(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("No sound driver: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_unique<SdlAudio>();
}

}  // namespace host
