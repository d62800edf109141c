#include "framework/avi_player.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/av_library.h"
#include "framework/device_set.h"
#include "framework/disc_locator.h"
#include "framework/host_events.h"
#include "framework/log.h"
#include "framework/message_text.h"
#include "host/host.h"

namespace hm {

namespace {

constexpr const char* kVideoNames[kVideoCount] = {
    "game/avis/hmkintro.avi",
    "game/avis/home250.avi",
    "game/avis/lake.avi",
};

// Frames larger than this on either side are not shown: the size comes from
// the file and sizes the picture buffer.
constexpr int kMaxVideoSide = 4096;
// Waits are cut into slices so that space is seen while a frame is due.
constexpr uint64_t kWaitSliceMicros = 20000;
// A frame that claims to be due further ahead than this waits no longer.
constexpr uint64_t kMaxFrameWaitMicros = 1000000;

std::mutex g_hooks_mutex;
VideoSpeakerHooks g_hooks;

// Which videos the user has been told could not be shown: each once in a
// run, so that a screen entered again passes over it quietly.
std::mutex g_told_mutex;
bool g_told[kVideoCount] = {};

void TellVideoFailed(int index, const std::string& file, const std::string& why) {
  {
    std::lock_guard lock(g_told_mutex);
    if (index < 0 || index >= kVideoCount || g_told[index]) return;
    g_told[index] = true;
  }
  if (host::Host* h = host::Current()) {
    h->ShowMessageBox(kWindowTitle, BoxText("The video " + file + " could not be shown: " + why));
  }
}

// The libraries, opened by AVIPlayer::Open before any decoder is made.
const AvLibrary& Av() { return *LoadAvLibrary(nullptr); }

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  Av().av_strerror(code, text, sizeof(text));
  return text;
}

}  // namespace

struct AVIPlayer::Decoder {
  ~Decoder() {
    Av().sws_freeContext(sws);
    Av().swr_free(&swr);
    Av().av_frame_free(&frame);
    Av().av_packet_free(&packet);
    Av().avcodec_free_context(&video);
    Av().avcodec_free_context(&audio);
    Av().avformat_close_input(&format);
  }

  // Opens the file and its decoders; the reason in *why on failure.
  bool Open(const std::string& file, std::string* why);
  // Reads, decodes and shows the whole video. False when reading broke off.
  bool Play(host::Host& h, int* frames_shown);

 private:
  bool OpenDecoder(int stream, AVCodecContext** context, std::string* why);
  void StartSound(host::Host& h);
  // Sends a packet (null: flush) to a decoder and handles every frame it gives.
  void Decode(AVCodecContext* context, const AVPacket* pkt, host::Host& h, int* frames_shown);
  void ShowFrame(host::Host& h, int* frames_shown);
  void QueueSound(host::Host& h, const AVFrame* source);
  // Takes pending events: space or closing the window stops the video;
  // what the program needs of them is kept for it (framework/host_events.h).
  void PollEvents(host::Host& h);
  // Waits until the host clock reaches `due`, watching for events.
  void WaitUntil(host::Host& h, uint64_t due);

 public:
  AVFormatContext* format = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  int video_stream = -1;
  int audio_stream = -1;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  SwsContext* sws = nullptr;
  SwrContext* swr = nullptr;
  int out_channels = 0;
  bool sound_on = false;
  bool stop = false;
  uint64_t start_us = 0;
  int64_t first_timestamp = AV_NOPTS_VALUE;
  std::vector<uint8_t> picture;
  std::vector<int16_t> samples;
};

bool AVIPlayer::Decoder::OpenDecoder(int stream, AVCodecContext** context, std::string* why) {
  const AVCodecParameters* params = format->streams[stream]->codecpar;
  const AVCodec* codec = Av().avcodec_find_decoder(params->codec_id);
  if (codec == nullptr) {
    *why = std::string("no decoder for ") + Av().avcodec_get_name(params->codec_id);
    return false;
  }
  *context = Av().avcodec_alloc_context3(codec);
  if (*context == nullptr) {
    *why = "out of memory";
    return false;
  }
  int r = Av().avcodec_parameters_to_context(*context, params);
  if (r >= 0) {
    (*context)->pkt_timebase = format->streams[stream]->time_base;
    r = Av().avcodec_open2(*context, codec, nullptr);
  }
  if (r < 0) {
    *why = std::string(Av().avcodec_get_name(params->codec_id)) + ": " + AvError(r);
    return false;
  }
  return true;
}

bool AVIPlayer::Decoder::Open(const std::string& file, std::string* why) {
  int r = Av().avformat_open_input(&format, file.c_str(), nullptr, nullptr);
  if (r < 0) {
    *why = AvError(r);
    return false;
  }
  r = Av().avformat_find_stream_info(format, nullptr);
  if (r < 0) {
    *why = AvError(r);
    return false;
  }
  video_stream = Av().av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video_stream < 0) {
    *why = "no video in the file";
    return false;
  }
  const AVCodecParameters* params = format->streams[video_stream]->codecpar;
  if (params->width <= 0 || params->height <= 0 || params->width > kMaxVideoSide ||
      params->height > kMaxVideoSide) {
    *why = "unusable picture size " + std::to_string(params->width) + " x " +
           std::to_string(params->height);
    return false;
  }
  if (!OpenDecoder(video_stream, &video, why)) return false;
  // The sound is optional: a video without one, or with one we cannot
  // decode, plays silent.
  audio_stream = Av().av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video_stream, nullptr, 0);
  if (audio_stream >= 0) {
    std::string sound_why;
    if (!OpenDecoder(audio_stream, &audio, &sound_why)) {
      LogInfo("AVIPlayer::Open(): " + file + ": playing without sound: " + sound_why);
      Av().avcodec_free_context(&audio);
      audio_stream = -1;
    }
  }
  packet = Av().av_packet_alloc();
  frame = Av().av_frame_alloc();
  if (packet == nullptr || frame == nullptr) {
    *why = "out of memory";
    return false;
  }
  return true;
}

void AVIPlayer::Decoder::StartSound(host::Host& h) {
  sound_on = false;
  if (audio == nullptr || audio->sample_rate <= 0) return;
  AVChannelLayout in_layout{};
  if (audio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || audio->ch_layout.nb_channels <= 0) {
    Av().av_channel_layout_default(&in_layout, std::max(audio->ch_layout.nb_channels, 1));
  } else if (Av().av_channel_layout_copy(&in_layout, &audio->ch_layout) < 0) {
    return;
  }
  out_channels = std::min(in_layout.nb_channels, 2);
  AVChannelLayout out_layout{};
  Av().av_channel_layout_default(&out_layout, out_channels);
  const int rate = std::clamp(audio->sample_rate, 8000, 192000);
  int r = Av().swr_alloc_set_opts2(&swr, &out_layout, AV_SAMPLE_FMT_S16, rate, &in_layout,
                              audio->sample_fmt, audio->sample_rate, 0, nullptr);
  Av().av_channel_layout_uninit(&in_layout);
  Av().av_channel_layout_uninit(&out_layout);
  if (r < 0 || Av().swr_init(swr) < 0) {
    LogInfo("AVIPlayer::Play(): the sound cannot be converted; playing without it");
    return;
  }
  if (!h.OpenVideoAudio(rate, out_channels)) {
    LogInfo("AVIPlayer::Play(): playing without sound: " + h.LastError());
    return;
  }
  sound_on = true;
}

void AVIPlayer::Decoder::PollEvents(host::Host& h) {
  using host::EventType;
  host::Event e;
  while (h.PollEvent(e)) {
    const bool space = e.type == EventType::kKeyDown && e.scancode == host::scan::kSpace;
    if (space || e.type == EventType::kQuit) stop = true;
    // Space is the video's own. A click on the video does nothing: kept, it
    // would press a button of the page after it that nobody has seen yet.
    if (space || e.type == EventType::kMouseDown) continue;
    // The rest is the program's, in order, for when the video is over: the
    // close button ends the program as it ends the video, F12 switches the
    // display, and focus changes and releases leave the window and the
    // keyboard as they really are.
    KeepHostEvent(e);
  }
  if (h.IsClosed()) stop = true;
}

void AVIPlayer::Decoder::WaitUntil(host::Host& h, uint64_t due) {
  due = std::min(due, h.NowMicros() + kMaxFrameWaitMicros);
  for (;;) {
    PollEvents(h);
    const uint64_t now = h.NowMicros();
    if (stop || now >= due) return;
    h.SleepMicros(std::min(due - now, kWaitSliceMicros));
  }
}

void AVIPlayer::Decoder::ShowFrame(host::Host& h, int* frames_shown) {
  const int w = frame->width;
  const int ht = frame->height;
  if (w <= 0 || ht <= 0 || w > kMaxVideoSide || ht > kMaxVideoSide) return;
  // Frames are shown at their time from the start of playing.
  uint64_t at = 0;
  const int64_t ts = frame->best_effort_timestamp;
  if (ts != AV_NOPTS_VALUE) {
    if (first_timestamp == AV_NOPTS_VALUE) first_timestamp = ts;
    const int64_t us = Av().av_rescale_q(ts - first_timestamp, format->streams[video_stream]->time_base,
                                    AVRational{1, 1000000});
    at = us > 0 ? uint64_t(us) : 0;
  } else {
    const AVRational rate = Av().av_guess_frame_rate(format, format->streams[video_stream], frame);
    if (rate.num > 0 && rate.den > 0) {
      at = uint64_t(Av().av_rescale_q(*frames_shown, av_inv_q(rate), AVRational{1, 1000000}));
    }
  }
  WaitUntil(h, start_us + at);
  if (stop) return;
  sws = Av().sws_getCachedContext(sws, w, ht, AVPixelFormat(frame->format), w, ht, AV_PIX_FMT_RGB32,
                             SWS_POINT, nullptr, nullptr, nullptr);
  if (sws == nullptr) return;
  picture.resize(size_t(w) * ht * 4);
  uint8_t* planes[4] = {picture.data(), nullptr, nullptr, nullptr};
  const int pitches[4] = {w * 4, 0, 0, 0};
  Av().sws_scale(sws, frame->data, frame->linesize, 0, ht, planes, pitches);
  h.PresentVideo({picture.data(), w, ht, w * 4});
  ++*frames_shown;
}

void AVIPlayer::Decoder::QueueSound(host::Host& h, const AVFrame* source) {
  const int in_count = source != nullptr ? source->nb_samples : 0;
  const int out_max = Av().swr_get_out_samples(swr, in_count);
  if (out_max <= 0) return;
  samples.resize(size_t(out_max) * out_channels);
  uint8_t* out[1] = {reinterpret_cast<uint8_t*>(samples.data())};
  const int n = Av().swr_convert(swr, out, out_max,
                            source != nullptr ? const_cast<const uint8_t**>(source->extended_data)
                                              : nullptr,
                            in_count);
  if (n > 0) h.QueueVideoAudio(samples.data(), size_t(n));
}

void AVIPlayer::Decoder::Decode(AVCodecContext* context, const AVPacket* pkt, host::Host& h,
                                int* frames_shown) {
  // A packet the decoder refuses is dropped; the next one may decode.
  if (Av().avcodec_send_packet(context, pkt) < 0) return;
  while (!stop && Av().avcodec_receive_frame(context, frame) >= 0) {
    if (context == video) {
      ShowFrame(h, frames_shown);
    } else {
      QueueSound(h, frame);
    }
    Av().av_frame_unref(frame);
  }
}

bool AVIPlayer::Decoder::Play(host::Host& h, int* frames_shown) {
  stop = false;
  first_timestamp = AV_NOPTS_VALUE;
  StartSound(h);
  start_us = h.NowMicros();
  bool read_ok = true;
  while (!stop) {
    const int r = Av().av_read_frame(format, packet);
    if (r < 0) {
      read_ok = r == AVERROR_EOF;
      if (!read_ok) LogWarning("AVIPlayer::Play(): " + AvError(r));
      break;
    }
    if (packet->stream_index == video_stream) {
      Decode(video, packet, h, frames_shown);
    } else if (packet->stream_index == audio_stream && sound_on) {
      Decode(audio, packet, h, frames_shown);
    }
    Av().av_packet_unref(packet);
  }
  if (!stop) {
    Decode(video, nullptr, h, frames_shown);
    if (sound_on) {
      Decode(audio, nullptr, h, frames_shown);
      QueueSound(h, nullptr);  // what the converter still holds
    }
  }
  // Let the sound play out, but never wait longer than it said it would.
  if (sound_on) {
    const uint64_t limit = h.NowMicros() + h.VideoAudioQueuedMicros() + kMaxFrameWaitMicros;
    while (!stop && h.VideoAudioQueuedMicros() > 0 && h.NowMicros() < limit) {
      h.SleepMicros(std::min(h.VideoAudioQueuedMicros(), kWaitSliceMicros));
      PollEvents(h);
    }
    h.CloseVideoAudio();
    sound_on = false;
  }
  return read_ok;
}

AVIPlayer::AVIPlayer() = default;

AVIPlayer::~AVIPlayer() { Close(); }

const char* AVIPlayer::VideoName(int index) {
  return index >= 0 && index < kVideoCount ? kVideoNames[index] : nullptr;
}

int AVIPlayer::Open(int index) {
  Close();
  frames_shown_ = 0;
  const char* name = VideoName(index);
  if (name == nullptr) {
    LogWarning("AVIPlayer::Open(): no video " + std::to_string(index));
    return 1;
  }
  video_ = uint8_t(index);
  const std::string file = DiscPath(name).string();
  LogInfo("AVIPlayer: video " + std::to_string(index) + ": " + file);
  std::string why;
  if (LoadAvLibrary(&why) == nullptr) {
    LogWarning("AVIPlayer::Open(): video " + std::to_string(index) + " skipped: " + why);
    TellVideoFailed(index, file, why);
    return 1;
  }
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->Open(file, &why)) {
    LogWarning("AVIPlayer::Open(): video " + std::to_string(index) + " skipped: " + file + ": " +
               why);
    TellVideoFailed(index, file, why);
    return 1;
  }
  decoder_ = std::move(decoder);
  return 0;
}

void AVIPlayer::Play() {
  frames_shown_ = 0;
  host::Host* h = host::Current();
  if (!decoder_ || h == nullptr) return;
  if (!decoder_->Play(*h, &frames_shown_)) {
    TellVideoFailed(video_, DiscPath(kVideoNames[video_]).string(), "the file broke off while playing");
    Close();
  }
}

void AVIPlayer::ForgetToldFailures() {
  std::lock_guard lock(g_told_mutex);
  std::fill(std::begin(g_told), std::end(g_told), false);
}

void AVIPlayer::Close() {
  if (!decoder_) return;
  if (decoder_->sound_on) {
    if (host::Host* h = host::Current()) h->CloseVideoAudio();
  }
  decoder_.reset();
}

void SetVideoSpeakerHooks(VideoSpeakerHooks hooks) {
  std::lock_guard lock(g_hooks_mutex);
  g_hooks = std::move(hooks);
}

void PlayVideo(AVIPlayer& player, int index) {
  VideoSpeakerHooks hooks;
  {
    std::lock_guard lock(g_hooks_mutex);
    hooks = g_hooks;
  }
  if (hooks.release) hooks.release();
  if (player.Open(index) == 0) {
    player.Play();
    player.Close();
    // The video took the key events of its time: a key let go while it
    // played would stay down for ever, and its next press read as a repeat
    // (Escape pressed to leave a screen would never end the program again).
    if (g_device_set != nullptr && g_device_set->Keyboard() != nullptr) g_device_set->Keyboard()->Clear();
  }
  if (hooks.restore) hooks.restore();
}

}  // namespace hm
