#include "framework/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace hm {

namespace {

// A copy of w × h pixels from (sx, sy) of one image to (dx, dy) of another.
struct CopyArea {
  int sx, sy, w, h, dx, dy;
};

// Moves a negative start to 0, shortening size and moving the matching
// position in the other image by as much.
void CutNegativeStart(long long& start, long long& size, long long& other) {
  if (start >= 0) return;
  size += start;
  other -= start;
  start = 0;
}

// Cuts a copy to both images. Positions may be negative or past either image
// (a picture larger than the back buffer is centred at a negative offset), so
// the arithmetic is signed and wide enough for any int. False when nothing is
// left to copy or either image has no pixels.
bool ClipCopy(const Image& source, const Image& destination, CopyArea& area) {
  if (source.Pixels() == nullptr || destination.Pixels() == nullptr) return false;
  long long sx = area.sx, sy = area.sy, w = area.w, h = area.h;
  long long dx = area.dx, dy = area.dy;
  CutNegativeStart(sx, w, dx);
  CutNegativeStart(sy, h, dy);
  CutNegativeStart(dx, w, sx);
  CutNegativeStart(dy, h, sy);
  w = std::min({w, source.Width() - sx, destination.Width() - dx});
  h = std::min({h, source.Height() - sy, destination.Height() - dy});
  if (w <= 0 || h <= 0) return false;
  area = {int(sx), int(sy), int(w), int(h), int(dx), int(dy)};
  return true;
}

// Runs row(source row, destination row, width) over every row of a clipped
// copy.
template <typename RowOp>
void CopyRows(const Image& source, Image& destination, CopyArea area, RowOp row) {
  if (!ClipCopy(source, destination, area)) return;
  const uint8_t* s = source.Pixels() + area.sx + size_t(area.sy) * source.Width();
  uint8_t* d = destination.Pixels() + area.dx + size_t(area.dy) * destination.Width();
  for (int r = 0; r < area.h; ++r) {
    row(s, d, area.w);
    s += source.Width();
    d += destination.Width();
  }
}

// Walks `rows` rows of run-length data, calling literal(row, column, pixels)
// for each run of literal pixels (column counted from the row's start).
// Returns the bytes read, or nothing when the data ends before the last row
// does (literals before that point have been passed on).
template <typename Literal>
std::optional<size_t> WalkRunLengthRows(std::span<const uint8_t> data, int rows,
                                        Literal literal) {
  size_t i = 0;
  for (int row = 0; row < rows; ++row) {
    long long column = 0;  // a row without an end can run far on a damaged file
    for (;;) {
      if (i >= data.size()) return std::nullopt;
      int run = int8_t(data[i++]);
      if (run == 0) break;
      if (run < 0) {
        column -= run;
        continue;
      }
      if (data.size() - i < size_t(run)) return std::nullopt;
      literal(row, column, data.subspan(i, size_t(run)));
      i += size_t(run);
      column += run;
    }
  }
  return i;
}

// The part of [first, first + count) that lies in [0, limit), as a start and
// a length (length 0 when none does).
std::pair<long long, long long> CutSpan(long long first, long long count, long long limit) {
  long long begin = std::max(first, 0LL);
  long long end = std::min(first + count, limit);
  return {begin, std::max(end - begin, 0LL)};
}

}  // namespace

// ---- ClipRect -------------------------------------------------------------

uint8_t ClipRect::Clip(int x, int y, int width, int height) {
  long long last_x = (long long)x + width - 1;
  long long last_y = (long long)y + height - 1;
  if (width <= 0 || height <= 0 || right < x || bottom < y || last_x < left || last_y < top) {
    return kOutside;
  }
  uint8_t flags = 0;
  skipped_columns = 0;
  skipped_rows = 0;
  x0 = x;
  y0 = y;
  if (x < left) {
    skipped_columns = left - x;
    x0 = left;
    flags |= kLeft;
  }
  if (right < last_x) {
    last_x = right;
    flags |= kRight;
  }
  if (y < top) {
    skipped_rows = top - y;
    y0 = top;
    flags |= kTop;
  }
  if (bottom < last_y) {
    last_y = bottom;
    flags |= kBottom;
  }
  x1 = int(last_x);
  y1 = int(last_y);
  visible_width = x1 - x0 + 1;
  visible_height = y1 - y0 + 1;
  return flags;
}

// ---- Image ----------------------------------------------------------------

void Image::Set(uint16_t width, uint16_t height, uint8_t* pixels) {
  width_ = width;
  height_ = height;
  size_ = uint32_t(width) * height;
  pixels_ = pixels;
}

void Image::SetHotSpot(int16_t x, int16_t y) {
  hot_x_ = x;
  hot_y_ = y;
}

void Image::Assign(const Image& other) {
  width_ = other.width_;
  height_ = other.height_;
  size_ = other.size_;
  pixels_ = other.pixels_;
  hot_x_ = other.hot_x_;
  hot_y_ = other.hot_y_;
}

uint8_t Image::GetPixel(int x, int y) const {
  if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[x + size_t(y) * width_];
}

void Image::SetPixel(int x, int y, uint8_t colour) {
  if (pixels_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[x + size_t(y) * width_] = colour;
}

void Image::Fill(uint8_t colour) {
  if (pixels_ != nullptr) std::memset(pixels_, colour, size_);
}

void Image::BlitRect(int sx, int sy, int w, int h, Image& destination, int dx, int dy) const {
  CopyRows(*this, destination, {sx, sy, w, h, dx, dy},
           // The source and destination may be one image.
           [](const uint8_t* s, uint8_t* d, int n) { std::memmove(d, s, size_t(n)); });
}

void Image::Blit(Image& destination, int x, int y) const {
  BlitRect(0, 0, width_, height_, destination, x, y);
}

void Image::BlitRectTransparent(int sx, int sy, int w, int h, Image& destination, int dx,
                                int dy) const {
  CopyRows(*this, destination, {sx, sy, w, h, dx, dy}, [](const uint8_t* s, uint8_t* d, int n) {
    // Written without a branch so that it vectorises: holes in the source
    // are scattered and would be mispredicted.
    for (int i = 0; i < n; ++i) d[i] = s[i] != 0 ? s[i] : d[i];
  });
}

void Image::BlitTransparent(Image& destination, int x, int y) const {
  BlitRectTransparent(0, 0, width_, height_, destination, x, y);
}

void Image::BlitRectKeyedOffset(int sx, int sy, int w, int h, Image& destination, int dx, int dy,
                                uint8_t key, uint8_t offset) const {
  CopyRows(*this, destination, {sx, sy, w, h, dx, dy},
           [key, offset](const uint8_t* s, uint8_t* d, int n) {
             for (int i = 0; i < n; ++i) d[i] = s[i] != key ? uint8_t(s[i] + offset) : d[i];
           });
}

void Image::BlitRangeRemapped(const Image& source, Image& destination, int x, int y, int lo,
                              int hi, uint8_t offset) {
  CopyRows(source, destination, {0, 0, source.Width(), source.Height(), x, y},
           [lo, hi, offset](const uint8_t* s, uint8_t* d, int n) {
             for (int i = 0; i < n; ++i) {
               if (lo <= s[i] && s[i] < hi) d[i] = uint8_t(s[i] + offset);
             }
           });
}

// ---- Shapes ---------------------------------------------------------------

namespace {

// Pixels first to last (inclusive) of row y, cut to the image.
void HorizontalRun(Image& image, int first, int last, int y, uint8_t colour) {
  if (image.Pixels() == nullptr || y < 0 || y >= image.Height() || first > last) return;
  auto [begin, count] = CutSpan(first, (long long)last - first + 1, image.Width());
  if (count > 0) {
    std::memset(image.Pixels() + size_t(y) * image.Width() + begin, colour, size_t(count));
  }
}

// Pixels first to last (inclusive) of column x, cut to the image.
void VerticalRun(Image& image, int x, int first, int last, uint8_t colour) {
  if (x < 0 || x >= image.Width() || first > last) return;
  auto [begin, count] = CutSpan(first, (long long)last - first + 1, image.Height());
  for (long long y = begin; y < begin + count; ++y) image.SetPixel(x, int(y), colour);
}

}  // namespace

void Image::DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  if (y1 == y2) {
    HorizontalRun(*this, std::min(x1, x2), std::max(x1, x2), y1, colour);
    return;
  }
  if (x1 == x2) {
    VerticalRun(*this, x1, std::min(y1, y2), std::max(y1, y2), colour);
    return;
  }
  // The point of the main axis at t lies at (other1 * d + dother * (t - t1))
  // / d on the other axis: the exact value of intercept + slope * t, so the
  // truncation toward zero never falls one pixel short where the line meets
  // a pixel exactly. Only the part of the main axis inside the image is
  // walked; the rest could not be drawn anyway.
  long long dx = x2 - x1, dy = y2 - y1;
  if (std::llabs(dy) < std::llabs(dx)) {
    int from = std::max<int>(std::min(x1, x2), 0);
    int to = std::min<int>(std::max(x1, x2), width_);
    for (int x = from; x < to; ++x) {
      SetPixel(x, int((y1 * dx + dy * (x - x1)) / dx), colour);
    }
  } else {
    int from = std::max<int>(std::min(y1, y2), 0);
    int to = std::min<int>(std::max(y1, y2), height_);
    for (int y = from; y < to; ++y) {
      SetPixel(int((x1 * dy + dx * (y - y1)) / dy), y, colour);
    }
  }
}

void Image::DrawRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  HorizontalRun(*this, x1, x2, y1, colour);
  HorizontalRun(*this, x1, x2, y2, colour);
  VerticalRun(*this, x1, y1, y2, colour);
  VerticalRun(*this, x2, y1, y2, colour);
}

void Image::FillRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 > y2) return;
  auto [top, rows] = CutSpan(y1, (long long)y2 - y1 + 1, height_);
  for (long long y = top; y < top + rows; ++y) HorizontalRun(*this, x1, x2, int(y), colour);
}

// ---- Run-length sprites -----------------------------------------------------

namespace {

// Draws run-length rows into image from (x, y), each literal run through
// put(destination, pixels, count) after cutting it to the image.
template <typename Put>
bool DrawRuns(Image& image, int x, int y, int rows, std::span<const uint8_t> data, Put put) {
  auto drawn = WalkRunLengthRows(
      data, rows, [&](int row, long long column, std::span<const uint8_t> pixels) {
        long long py = (long long)y + row;
        if (image.Pixels() == nullptr || py < 0 || py >= image.Height()) return;
        long long first = x + column;
        auto [begin, count] = CutSpan(first, (long long)pixels.size(), image.Width());
        if (count == 0) return;
        put(image.Pixels() + size_t(py) * image.Width() + begin, pixels.data() + (begin - first),
            size_t(count));
      });
  return drawn.has_value();
}

}  // namespace

bool Image::DrawRunLength(int x, int y, int rows, std::span<const uint8_t> data) {
  return DrawRuns(*this, x, y, rows, data, [](uint8_t* d, const uint8_t* s, size_t n) {
    std::memcpy(d, s, n);
  });
}

bool Image::DrawRunLengthSolid(int x, int y, int rows, std::span<const uint8_t> data,
                               uint8_t colour) {
  return DrawRuns(*this, x, y, rows, data,
                  [colour](uint8_t* d, const uint8_t*, size_t n) { std::memset(d, colour, n); });
}

bool Image::DrawRunLengthClipped(int x, int y, int width, int height,
                                 std::span<const uint8_t> data, ClipRect& clip) {
  uint8_t flags = clip.Clip(x, y, width, height);
  if (flags == ClipRect::kOutside || (flags & (ClipRect::kLeft | ClipRect::kRight)) != 0) {
    return true;
  }
  if (flags & ClipRect::kTop) {
    auto hidden = WalkRunLengthRows(data, clip.skipped_rows,
                                    [](int, long long, std::span<const uint8_t>) {});
    if (!hidden) return false;
    data = data.subspan(*hidden);
  }
  return DrawRunLength(x, clip.y0, clip.visible_height, data);
}

bool DecodeRunLengthRows(int width, int rows, std::span<const uint8_t> data,
                         std::span<uint8_t> output) {
  if (width < 0 || rows < 0) return false;
  size_t area = size_t(width) * size_t(rows);
  if (output.size() < area) return false;
  std::fill_n(output.begin(), area, uint8_t(0));
  auto decoded = WalkRunLengthRows(
      data, rows, [&](int row, long long column, std::span<const uint8_t> pixels) {
        auto [begin, count] = CutSpan(column, (long long)pixels.size(), width);
        if (count == 0) return;
        std::memcpy(output.data() + size_t(row) * size_t(width) + begin,
                    pixels.data() + (begin - column), size_t(count));
      });
  return decoded.has_value();
}

// ---- ImageBuffer ------------------------------------------------------------

ImageBuffer::ImageBuffer(ImageBuffer&& other) noexcept
    : Image(other), owned_(std::move(other.owned_)) {
  other.Set(0, 0, nullptr);
}

ImageBuffer& ImageBuffer::operator=(ImageBuffer&& other) noexcept {
  if (this != &other) {
    Assign(other);
    owned_ = std::move(other.owned_);
    other.Set(0, 0, nullptr);
  }
  return *this;
}

uint8_t* ImageBuffer::Allocate(uint16_t w, uint16_t h) {
  owned_.reset(new (std::nothrow) uint8_t[size_t(w) * h]());
  if (owned_) {
    Set(w, h, owned_.get());
  } else {
    Set(0, 0, nullptr);
  }
  return Pixels();
}

uint8_t* ImageBuffer::Resize(uint16_t w, uint16_t h) {
  if (owned_ && Pixels() == owned_.get() && w == Width() && h == Height()) return Pixels();
  FreePixels();
  return Allocate(w, h);
}

void ImageBuffer::FreePixels() {
  owned_.reset();
  Set(0, 0, nullptr);
}

}  // namespace hm
