/*
 * Builds the game's three AVI videos in memory. BuildVideo paints one still for the index with
 * PaintTitle, PaintStadium or PaintLake. A matching frame function then fades, pans, lights or
 * ripples that still into each Frame. Encoder converts each Frame to Y'CbCr and encodes it with
 * the slice of the synthesized sting that falls in that frame, writing through WritePacket and
 * SeekTo into a MemoryOut. Open must come before Add, and Finish comes last: it drains both
 * encoders, writes the AVI index and hands over the bytes.
 */
#include "tools/mkdata/video_files.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

#include "framework/atomic_file.h"
#include "framework/avi_player.h"
#include "tools/mkdata/art_canvas.h"
#include "tools/mkdata/art_painter.h"
#include "tools/mkdata/art_text.h"
#include "tools/mkdata/sound_synth.h"

namespace hm {

namespace {

// MPEG-4 at a fixed quantizer: the same quality on every frame, and no rate
// control to depend on timing.
constexpr int kQuantizer = 5;

// One frame as rows of 0xRRGGBB.
struct Frame {
  int w = kVideoWidth;
  int h = kVideoHeight;
  // Pixels are stored row by row at index y * w + x.
  std::vector<uint32_t> px = std::vector<uint32_t>(size_t(kVideoWidth) * kVideoHeight);
};

// A scene's still picture, which the frames move, fade and light.
struct Still {
  // A still may be wider than a frame: the stadium is 800 pixels wide so it can be panned.
  int w = 0;
  int h = 0;
  std::vector<uint32_t> px;
};

// Masks each canvas pixel to its low 24 bits, 0xRRGGBB, which is what the frame functions and the
// encoder read.
Still FromCanvas(const ArtCanvas& c) {
  Still s{c.Width(), c.Height(), std::vector<uint32_t>(size_t(c.Width()) * c.Height())};
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) s.px[size_t(y) * c.Width() + x] = c.At(x, y) & 0xffffff;
  }
  return s;
}

// Level 256 keeps the colour and 128 halves each channel: 0xff8040 at 128 gives 0x7f4020.
uint32_t Scale(uint32_t c, int level) {  // level 0-256
  const uint32_t r = ((c >> 16 & 255) * level) >> 8, g = ((c >> 8 & 255) * level) >> 8,
                 b = ((c & 255) * level) >> 8;
  return r << 16 | g << 8 | b;
}

// Moves each channel the given fraction of the way to 255. A channel of 100 with amount 90 becomes
// 100 + 155*90/255 = 154, and amount 255 gives white.
uint32_t Lighten(uint32_t c, int amount) {  // amount 0-255 towards white
  auto ch = [&](int shift) {
    const int v = c >> shift & 255;
    return uint32_t(v + (255 - v) * amount / 255) << shift;
  };
  return ch(16) | ch(8) | ch(0);
}

// Fades in over the first second and out over the last.
int FadeLevel(int frame, int frames) {
  // At 15 fps, frame 7 gives 7*256/15 = 119. Frame 0 and the last frame give 0, so each video
  // starts and ends black, and the max keeps the level from going negative.
  const int in = std::min(256, frame * 256 / kVideoFps);
  const int out = std::min(256, (frames - 1 - frame) * 256 / kVideoFps);
  return std::max(0, std::min(in, out));
}

// The title card: the game's name and the goalpost emblem on the turf, with a
// gleam that crosses the name.
bool PaintTitle(Still& still, std::string* error) {
  // Lays out the logo and emblem as an art entry and paints it with the art painter, so the title
  // matches the other art. It fails only when PaintPicture does.
  ArtEntry entry;
  entry.width = kVideoWidth;
  entry.height = kVideoHeight;
  entry.backdrop = "title";
  ArtElement logo;
  logo.kind = "logo";
  logo.rect = {113, 110, 413, 88};
  logo.text = "HOLLOWMARK";
  logo.word = "FOOTBALL FRANCHISE";
  ArtElement emblem;
  emblem.kind = "emblem";
  emblem.rect = {230, 230, 180, 138};
  entry.elements = {logo, emblem};
  ArtFonts fonts;
  ArtCanvas canvas(kVideoWidth, kVideoHeight);
  if (!PaintPicture(entry, fonts, canvas, error)) return false;
  still = FromCanvas(canvas);
  return true;
}

void TitleFrame(const Still& s, int frame, int frames, Frame& out) {
  const int level = FadeLevel(frame, frames);
  // The gleam: a slanted band moving left to right in the second and third
  // seconds.
  const double t = double(frame) / kVideoFps;
  // At t = 1.5 s the band sits at -150 and at t = 3 s at 750. Before then it is far left of any
  // pixel, so there is no gleam.
  const double band = (t - 1.5) / 1.5 * 900 - 150;
  for (int y = 0; y < out.h; ++y) {
    for (int x = 0; x < out.w; ++x) {
      uint32_t c = s.px[size_t(y) * s.w + x];
      // Measures distance along x + y/2, so the band leans as it crosses.
      const double d = std::fabs(x + y * 0.5 - band);
      // Limited to rows 101-209, where the name is. The strength is 90 at the band's centre and
      // falls linearly to 0 at 40 pixels.
      if (y > 100 && y < 210 && d < 40) c = Lighten(c, int(90 * (1 - d / 40)));
      out.px[size_t(y) * out.w + x] = Scale(c, level);
    }
  }
}

// Soft light around a point: coverage falls with the distance.
void Glow(ArtCanvas& c, double cx, double cy, double radius, Rgb24 colour, int strength) {
  // Visits the square around the point and blends only inside the circle. Coverage falls with the
  // square of the distance, so halfway out gets a quarter of strength.
  for (int y = int(cy - radius); y <= int(cy + radius); ++y) {
    for (int x = int(cx - radius); x <= int(cx + radius); ++x) {
      const double d = std::hypot(x - cx, y - cy) / radius;
      if (d < 1) c.Blend(x, y, colour, int(strength * (1 - d) * (1 - d)));
    }
  }
}

// A stadium at night under its lights, wider than the frame so the view can
// pan across it.
void PaintStadium(Still& still) {
  // 160 pixels wider than a frame, which is the distance StadiumFrame pans.
  const int w = 800, h = kVideoHeight;
  ArtCanvas c(w, h);
  c.FillGradient({0, 0, w, 260}, 0x03050f, 0x18203a);
  // A fixed seed and a linear congruential step give the same stars and crowd on every run, so the
  // video bytes do not change between builds.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  for (int i = 0; i < 120; ++i) {
    const int x = next() % w, y = next() % 200;
    c.Blend(x, y, 0xdfe6ff, 80 + next() % 150);
  }
  // The stands: a bowl of tiers, full of people.
  c.FillPolygon({{0, 150}, {w, 150}, {w, 360}, {0, 360}}, 0x1b2030);
  for (int tier = 0; tier < 3; ++tier) {
    const int top = 160 + tier * 62;
    c.FillRect({0, top + 50, w, 6}, 0x2c3346);
    for (int y = top; y < top + 50; y += 4) {
      // Alternate 4-pixel rows start 3 pixels in, which staggers the heads.
      for (int x = (y / 4) % 2 * 3; x < w; x += 6) {
        const uint32_t n = next();
        // Of five outcomes, one each picks red, yellow and white, and the other two a blue-grey.
        const Rgb24 shirt = (n >> 8) % 5 == 0 ? 0xc8382c : (n >> 8) % 5 == 1 ? 0xf0c040
                                                          : (n >> 8) % 5 == 2 ? 0xe8e8e8
                                                                              : 0x4a5670;
        c.FillRect({x, y, 3, 3}, MixRgb(shirt, 0x101420, 60 + int(n % 80)));
      }
    }
  }
  // The field, seen from above one end zone.
  const double top_y = 330, bottom_y = h;
  // The trapezoid runs past both canvas edges at the bottom to give the view its perspective.
  c.FillPolygon({{170, top_y}, {630, top_y}, {w + 120, bottom_y}, {-120, bottom_y}}, 0x1d6b2c);
  for (int line = 0; line <= 10; ++line) {
    const double f = line / 10.0;
    const double y = top_y + (bottom_y - top_y) * f * f;
    const double left = 170 + (-120 - 170) * f * f, right = 630 + (w + 120 - 630) * f * f;
    c.Line(left, y, right, y, 1 + f * 2, 0xe8f0e8);
  }
  c.Line(170, top_y, -120, bottom_y, 2, 0xe8f0e8);
  c.Line(630, top_y, w + 120, bottom_y, 2, 0xe8f0e8);
  // Four light towers with their banks lit.
  for (double x : {90.0, 300.0, 500.0, 710.0}) {
    c.Line(x, 60, x, 160, 4, 0x2a2f3a);
    c.FillRect({int(x) - 30, 40, 60, 22}, 0x5a6070);
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 2; ++j) c.FillRect({int(x) - 27 + i * 11, 43 + j * 10, 9, 7}, 0xfffbe6);
    }
    Glow(c, x, 51, 90, 0xfff4d0, 120);
  }
  // The light falling on the turf.
  Glow(c, 400, 420, 300, 0x9ad08a, 40);
  still = FromCanvas(c);
}

void StadiumFrame(const Still& s, int frame, int frames, Frame& out) {
  const int level = FadeLevel(frame, frames);
  // Pans linearly from the left edge on frame 0 to the right edge on the last frame. For 120
  // frames, frame 119 is offset by 160. The max avoids dividing by zero for a one-frame video.
  const int pan = (s.w - out.w) * frame / std::max(1, frames - 1);
  for (int y = 0; y < out.h; ++y) {
    const uint32_t* row = &s.px[size_t(y) * s.w + pan];
    for (int x = 0; x < out.w; ++x) out.px[size_t(y) * out.w + x] = Scale(row[x], level);
  }
  // Camera flashes in the stands.
  uint32_t seed = 777u + uint32_t(frame) * 2654435761u;
  for (int i = 0; i < 4; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // x stays below out.w - 4 and y within 160-329, so each 3x3 flash fits inside the frame.
    const int x = int(seed >> 8) % (out.w - 4), y = 160 + int(seed >> 20) % 170;
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < 3; ++dx) out.px[size_t(y + dy) * out.w + x + dx] = Scale(0xffffff, level);
    }
  }
}

// The waterline: rows from here down are the reflection, and only they ripple in LakeFrame.
constexpr int kHorizon = 300;

// A lake at dusk: the sun going down behind the hills, the sky in the water.
void PaintLake(Still& still) {
  ArtCanvas c(kVideoWidth, kVideoHeight);
  c.FillGradient({0, 0, kVideoWidth, 180}, 0x1f1840, 0x8a3f5c);
  c.FillGradient({0, 180, kVideoWidth, kHorizon - 180}, 0x8a3f5c, 0xf29a45);
  for (int i = 0; i < 6; ++i) {
    c.Line(40 + i * 30, 90 + i * 7, 260 + i * 40, 96 + i * 7, 3, MixRgb(0x8a3f5c, 0xf29a45, 60 + i * 20));
  }
  // Hills, far and near.
  c.FillPolygon({{0, 268}, {120, 240}, {260, 262}, {260, kHorizon}, {0, kHorizon}}, 0x4a2a45);
  // The sun sinking behind the far hills.
  Glow(c, 450, 258, 120, 0xffc070, 90);
  c.FillEllipse(450, 258, 26, 26, 0xffd27a);
  c.FillPolygon({{240, 262}, {420, 250}, {640, 270}, {640, kHorizon}, {240, kHorizon}}, 0x3a2038);
  c.FillPolygon({{0, 285}, {200, 272}, {380, 290}, {380, kHorizon}, {0, kHorizon}}, 0x24142a);
  // Pines on the near shore.
  for (int i = 0; i < 9; ++i) {
    const double x = 10 + i * 22, tall = 26 + (i * 37) % 22;
    c.FillPolygon({{x, kHorizon - tall}, {x + 9, kHorizon}, {x - 9, kHorizon}}, 0x120a16);
  }
  // The water: the scene above mirrored and darkened (the frames ripple it).
  for (int y = kHorizon; y < kVideoHeight; ++y) {
    // Mirrors about the horizon: row 300 copies row 299, and row 301 copies row 298.
    const int from = std::max(0, 2 * kHorizon - y - 1);
    for (int x = 0; x < kVideoWidth; ++x) {
      // The mix amount grows from 90 at the waterline to 149 at the bottom row, darkening deeper
      // water more.
      c.Blend(x, y, MixRgb(c.At(x, from), 0x0c1430, 90 + (y - kHorizon) / 3), 255);
    }
  }
  still = FromCanvas(c);
}

void LakeFrame(const Still& s, int frame, int frames, Frame& out) {
  const int fade = FadeLevel(frame, frames);
  // Dusk deepens over the video.
  const int level = fade * (256 - 56 * frame / std::max(1, frames - 1)) / 256;
  const double t = double(frame) / kVideoFps;
  for (int y = 0; y < out.h; ++y) {
    int shift = 0;
    if (y >= kHorizon) {
      const double depth = (y - kHorizon) / double(out.h - kHorizon);
      // The shift is 1 pixel at the waterline and up to 6 at the bottom, with a phase that moves
      // over time, so the ripples travel.
      shift = int(std::lround((1 + 5 * depth) * std::sin(y * 0.35 - t * 3.0)));
    }
    for (int x = 0; x < out.w; ++x) {
      // Clamping repeats the edge pixel where a shifted row would read past the still.
      const int sx = std::clamp(x + shift, 0, s.w - 1);
      out.px[size_t(y) * out.w + x] = Scale(s.px[size_t(y) * s.w + sx], level);
    }
  }
}

// The encoder's output, kept in memory with the seeks the container needs.
struct MemoryOut {
  // pos is where the next write lands; it can move back over bytes already written when the
  // container seeks.
  std::vector<uint8_t> bytes;
  int64_t pos = 0;
};

// Writes at pos and grows the buffer only when a write passes its end, so rewriting the header
// after a seek overwrites in place.
int WritePacket(void* opaque, uint8_t* buf, int size) {
  auto* m = static_cast<MemoryOut*>(opaque);
  if (size <= 0) return 0;
  if (m->pos + size > int64_t(m->bytes.size())) m->bytes.resize(size_t(m->pos + size));
  std::memcpy(m->bytes.data() + m->pos, buf, size_t(size));
  m->pos += size;
  return size;
}

// AVSEEK_FORCE is masked off before the switch. AVSEEK_SIZE reports the current length, and a seek
// before the start fails with -1.
int64_t SeekTo(void* opaque, int64_t offset, int whence) {
  auto* m = static_cast<MemoryOut*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return int64_t(m->bytes.size());
    case SEEK_SET: m->pos = offset; break;
    case SEEK_CUR: m->pos += offset; break;
    case SEEK_END: m->pos = int64_t(m->bytes.size()) + offset; break;
    default: return -1;
  }
  return m->pos < 0 ? -1 : m->pos;
}

// Turns an FFmpeg error code into its message for the reasons returned.
std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

class Encoder {
 public:
  // Frees whatever Open got to, so a failed Open is cleaned up too. The free functions take null
  // pointers. The I/O buffer is freed through io_ because a custom I/O context is not freed with
  // the format context.
  ~Encoder() {
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_ != nullptr) {
      avformat_free_context(format_);
    }
    if (io_ != nullptr) {
      av_freep(&io_->buffer);
      avio_context_free(&io_);
    }
  }

  bool Open(std::string* error) {
    static std::once_flag quiet;
    // Logging is turned off once per process.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    int r = avformat_alloc_output_context2(&format_, nullptr, "avi", nullptr);
    if (r < 0) return Fail("the AVI writer: " + AvError(r), error);
    // The bit-exact flags on the container and both codecs keep the file identical from run to
    // run.
    format_->flags |= AVFMT_FLAG_BITEXACT;
    constexpr int kIoSize = 1 << 16;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoSize));
    // Write-only I/O into out_ with no read callback; seeks go to SeekTo so the AVI header and
    // index can be patched.
    io_ = avio_alloc_context(buffer, kIoSize, 1, &out_, nullptr, WritePacket, SeekTo);
    if (io_ == nullptr) return Fail("out of memory", error);
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;

    const AVCodec* vcodec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* acodec = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    if (vcodec == nullptr || acodec == nullptr) return Fail("no MPEG-4 or PCM encoder", error);
    vstream_ = avformat_new_stream(format_, nullptr);
    astream_ = avformat_new_stream(format_, nullptr);
    video_ = avcodec_alloc_context3(vcodec);
    audio_ = avcodec_alloc_context3(acodec);
    if (!vstream_ || !astream_ || !video_ || !audio_) return Fail("out of memory", error);

    video_->width = kVideoWidth;
    video_->height = kVideoHeight;
    video_->time_base = {1, kVideoFps};
    video_->framerate = {kVideoFps, 1};
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // A key frame every 30 frames, two seconds. Without B-frames, packets come out in display
    // order.
    video_->gop_size = kVideoFps * 2;
    video_->max_b_frames = 0;
    // QSCALE with global_quality fixes the quantizer at kQuantizer for every frame.
    video_->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    video_->global_quality = FF_QP2LAMBDA * kQuantizer;
    // A single thread keeps the encoder's output from varying between runs.
    video_->thread_count = 1;
    r = avcodec_open2(video_, vcodec, nullptr);
    if (r < 0) return Fail("the MPEG-4 encoder: " + AvError(r), error);
    // Copied after avcodec_open2 so the stream gets what the encoder set up when it opened.
    avcodec_parameters_from_context(vstream_->codecpar, video_);
    vstream_->time_base = video_->time_base;

    audio_->sample_fmt = AV_SAMPLE_FMT_S16;
    audio_->sample_rate = kVideoSoundRate;
    // One channel: the sting is mono.
    av_channel_layout_default(&audio_->ch_layout, 1);
    audio_->time_base = {1, kVideoSoundRate};
    audio_->flags |= AV_CODEC_FLAG_BITEXACT;
    audio_->thread_count = 1;
    r = avcodec_open2(audio_, acodec, nullptr);
    if (r < 0) return Fail("the PCM encoder: " + AvError(r), error);
    avcodec_parameters_from_context(astream_->codecpar, audio_);
    astream_->time_base = audio_->time_base;

    // The header is written only after both streams' parameters are set.
    r = avformat_write_header(format_, nullptr);
    if (r < 0) return Fail("the AVI header: " + AvError(r), error);
    packet_ = av_packet_alloc();
    picture_ = av_frame_alloc();
    sound_ = av_frame_alloc();
    if (!packet_ || !picture_ || !sound_) return Fail("out of memory", error);
    picture_->format = AV_PIX_FMT_YUV420P;
    picture_->width = kVideoWidth;
    picture_->height = kVideoHeight;
    // The picture buffer is allocated once and reused for every frame.
    if (av_frame_get_buffer(picture_, 0) < 0) return Fail("out of memory", error);
    return true;
  }

  // Converts one frame to the encoder's Y'CbCr (BT.601, studio range) in
  // integers and encodes it with its share of the sound.
  bool Add(const Frame& f, int index, const int16_t* samples, int count, std::string* error) {
    // The encoder may still hold the previous frame's buffer, so this makes the picture writable
    // before overwriting it.
    if (av_frame_make_writable(picture_) < 0) return Fail("out of memory", error);
    for (int y = 0; y < f.h; ++y) {
      uint8_t* luma = picture_->data[0] + y * picture_->linesize[0];
      for (int x = 0; x < f.w; ++x) {
        const uint32_t c = f.px[size_t(y) * f.w + x];
        const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
        // Studio-range luma: white gives (220*255 + 128 + 4096) >> 8 = 235 and black gives 16.
        luma[x] = uint8_t((66 * r + 129 * g + 25 * b + 128 + 4096) >> 8);
      }
    }
    // Chroma is averaged over 2x2 blocks with rounding, which needs even frame sizes such as
    // 640x480.
    for (int y = 0; y < f.h / 2; ++y) {
      uint8_t* cb = picture_->data[1] + y * picture_->linesize[1];
      uint8_t* cr = picture_->data[2] + y * picture_->linesize[2];
      for (int x = 0; x < f.w / 2; ++x) {
        int r = 0, g = 0, b = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const uint32_t c = f.px[size_t(2 * y + dy) * f.w + 2 * x + dx];
            r += c >> 16 & 255;
            g += c >> 8 & 255;
            b += c & 255;
          }
        }
        r = (r + 2) / 4;
        g = (g + 2) / 4;
        b = (b + 2) / 4;
        // The +32768 centres chroma on 128: for grey, r = g = b, the coefficients sum to 0 and the
        // result is 128.
        cb[x] = uint8_t((-38 * r - 74 * g + 112 * b + 128 + 32768) >> 8);
        cr[x] = uint8_t((112 * r - 94 * g - 18 * b + 128 + 32768) >> 8);
      }
    }
    // Timestamps count frames in the 1/15 s time base.
    picture_->pts = index;
    if (!Send(video_, vstream_, picture_, error)) return false;
    // count is 0 once the sting has run out; the rest of the video is silent.
    if (count > 0) {
      av_frame_unref(sound_);
      sound_->format = AV_SAMPLE_FMT_S16;
      sound_->sample_rate = kVideoSoundRate;
      av_channel_layout_default(&sound_->ch_layout, 1);
      sound_->nb_samples = count;
      if (av_frame_get_buffer(sound_, 0) < 0) return Fail("out of memory", error);
      // Two bytes per mono 16-bit sample.
      std::memcpy(sound_->data[0], samples, size_t(count) * 2);
      // Audio timestamps count samples, so each chunk follows the last without gaps.
      sound_->pts = sound_pts_;
      sound_pts_ += count;
      if (!Send(audio_, astream_, sound_, error)) return false;
    }
    return true;
  }

  bool Finish(std::vector<uint8_t>& out, std::string* error) {
    // A null frame drains each encoder of the packets it still holds before the trailer is
    // written.
    if (!Send(video_, vstream_, nullptr, error) || !Send(audio_, astream_, nullptr, error)) return false;
    const int r = av_write_trailer(format_);
    if (r < 0) return Fail("the AVI index: " + AvError(r), error);
    avio_flush(io_);
    // Moves the bytes out, so the Encoder cannot be used again.
    out = std::move(out_.bytes);
    return true;
  }

 private:
  static bool Fail(const std::string& why, std::string* error) {
    if (error) *error = why;
    return false;
  }

  // Sends one frame, or null to drain, then writes every packet the encoder yields, rescaled to
  // the stream's time base and interleaved by the container.
  bool Send(AVCodecContext* context, AVStream* stream, const AVFrame* frame, std::string* error) {
    int r = avcodec_send_frame(context, frame);
    if (r < 0) return Fail("encoding: " + AvError(r), error);
    for (;;) {
      r = avcodec_receive_packet(context, packet_);
      // EAGAIN means the encoder wants more input and EOF means it is drained; neither is an
      // error.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
      if (r < 0) return Fail("encoding: " + AvError(r), error);
      av_packet_rescale_ts(packet_, context->time_base, stream->time_base);
      packet_->stream_index = stream->index;
      r = av_interleaved_write_frame(format_, packet_);
      if (r < 0) return Fail("writing: " + AvError(r), error);
    }
  }

  MemoryOut out_;
  AVFormatContext* format_ = nullptr;
  AVIOContext* io_ = nullptr;
  AVCodecContext* video_ = nullptr;
  AVCodecContext* audio_ = nullptr;
  AVStream* vstream_ = nullptr;
  AVStream* astream_ = nullptr;
  AVPacket* packet_ = nullptr;
  AVFrame* picture_ = nullptr;
  AVFrame* sound_ = nullptr;
  int64_t sound_pts_ = 0;
};

}  // namespace

bool BuildVideo(int index, std::vector<uint8_t>& out, std::string* error) {
  // Any index other than 0-2 has no frames and fails here.
  const int frames = VideoFrameCount(index);
  if (frames == 0) {
    if (error) *error = "no video " + std::to_string(index);
    return false;
  }
  Still still;
  if (index == 0) {
    if (!PaintTitle(still, error)) return false;
  } else if (index == 1) {
    PaintStadium(still);
  } else {
    PaintLake(still);
  }
  const double seconds = double(frames) / kVideoFps;
  // The sting is as long as the video, with a fixed seed for each index.
  const std::vector<int16_t> sting = SynthesizeSting(index, seconds, 900u + uint32_t(index));
  Encoder encoder;
  if (!encoder.Open(error)) return false;
  Frame frame;
  // 22050 / 15 = 1470 samples go with each frame.
  const int per_frame = kVideoSoundRate / kVideoFps;
  for (int i = 0; i < frames; ++i) {
    if (index == 0) {
      TitleFrame(still, i, frames, frame);
    } else if (index == 1) {
      StadiumFrame(still, i, frames, frame);
    } else {
      LakeFrame(still, i, frames, frame);
    }
    const size_t at = size_t(i) * per_frame;
    // The last frames take what remains: with a 150000-sample sting, frame 102 starts at 149940
    // and gets 60. The pointer is clamped to the end when nothing remains.
    const int count = at < sting.size() ? int(std::min<size_t>(per_frame, sting.size() - at)) : 0;
    if (!encoder.Add(frame, i, sting.data() + std::min(at, sting.size()), count, error)) return false;
  }
  return encoder.Finish(out, error);
}

bool WriteVideoFiles(const std::filesystem::path& root, std::string* error) {
  // Stops at the first video that fails; videos written before it stay on disk.
  for (int v = 0; v < kVideoCount; ++v) {
    std::vector<uint8_t> file;
    std::string why;
    if (!BuildVideo(v, file, &why)) {
      if (error) *error = std::string(AVIPlayer::VideoName(v)) + ": " + why;
      return false;
    }
    const std::filesystem::path path = root / AVIPlayer::VideoName(v);
    std::error_code ec;
    // Makes the directory for the player's path before the atomic write.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
      if (error) *error = path.parent_path().string() + ": " + ec.message();
      return false;
    }
    if (!WriteFileAtomic(path, file, error)) return false;
  }
  return true;
}

}  // namespace hm
