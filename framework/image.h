// 8-bit palette images and the drawing primitives every screen draws with.
//
// An Image is a view: width, height and a pointer to width × height palette
// indexes, row after row with no gap (the width is also the pitch), plus a hot
// spot. It never owns its pixels; an image over a bitmap resource is valid
// only while the resource is cached. ImageBuffer is the variant that owns its
// pixels (the back buffer, the cursor's save-under).
//
// Every operation stays inside both images whatever it is given. The
// rectangle copies clip with signed coordinates, so a picture larger than the
// back buffer can be centred at a negative offset and is cut at all four
// edges. Shapes and run-length sprites drop the pixels that fall outside.
// Run-length data may come from a file: it is read only as far as the span
// given, and a row that runs past the image edge is cut there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace hm {

// The clip rectangle of clipped run-length sprites and the results of Clip.
struct ClipRect {
  static constexpr uint8_t kLeft = 1;
  static constexpr uint8_t kRight = 2;
  static constexpr uint8_t kTop = 4;
  static constexpr uint8_t kBottom = 8;
  static constexpr uint8_t kOutside = 255;

  // The rectangle, all four edges inclusive.
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;

  // Results of the last Clip.
  int skipped_columns = 0;
  int skipped_rows = 0;
  int visible_width = 0;
  int visible_height = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the visible part, inclusive

  // kOutside when the width × height rectangle at (x, y) lies wholly outside
  // (an empty one always does); otherwise the edges it was cut at (0 when it
  // lies wholly inside), with the results filled in.
  uint8_t Clip(int x, int y, int width, int height);
};

class Image {
 public:
  Image() = default;
  Image(uint16_t width, uint16_t height, uint8_t* pixels) { Set(width, height, pixels); }

  // Points the view at width × height pixels. The hot spot is kept.
  void Set(uint16_t width, uint16_t height, uint8_t* pixels);
  void SetHotSpot(int16_t x, int16_t y);
  // Copies the view (size, pixel pointer and hot spot), not the pixels.
  void Assign(const Image& other);

  uint16_t Width() const { return width_; }
  uint16_t Height() const { return height_; }
  // Width × height: the bytes Fill sets.
  uint32_t Size() const { return size_; }
  uint8_t* Pixels() const { return pixels_; }
  int16_t HotSpotX() const { return hot_x_; }
  int16_t HotSpotY() const { return hot_y_; }

  // The pixel at (x, y); 0 outside the image (or without pixels).
  uint8_t GetPixel(int x, int y) const;
  // Sets the pixel at (x, y); nothing outside the image.
  void SetPixel(int x, int y, uint8_t colour);
  uint8_t PixelAt(int x, int y) const { return GetPixel(x, y); }
  void PlotPixel(int x, int y, uint8_t colour) { SetPixel(x, y, colour); }

  // Sets every pixel to colour.
  void Fill(uint8_t colour);

  // Rectangle copies of w × h pixels from (sx, sy) of this image to (dx, dy)
  // of destination. The rectangle is cut to both images; nothing is drawn
  // when either has no pixels or nothing is left.
  //
  // Opaque copy.
  void BlitRect(int sx, int sy, int w, int h, Image& destination, int dx, int dy) const;
  void Blit(Image& destination, int x, int y) const;
  // Source pixels of value 0 leave the destination as it was.
  void BlitRectTransparent(int sx, int sy, int w, int h, Image& destination, int dx,
                           int dy) const;
  void BlitTransparent(Image& destination, int x, int y) const;
  // Source pixels equal to key are skipped; every other pixel is written as
  // (pixel + offset) modulo 256. Coloured text is drawn this way.
  void BlitRectKeyedOffset(int sx, int sy, int w, int h, Image& destination, int dx, int dy,
                           uint8_t key, uint8_t offset) const;
  // Copies the pixels of the whole source with lo <= pixel < hi to (x, y) of
  // destination as pixel + offset (modulo 256); other pixels leave the
  // destination as it was. Shows a picture in another palette range.
  static void BlitRangeRemapped(const Image& source, Image& destination, int x, int y, int lo,
                                int hi, uint8_t offset);

  // A line from (x1, y1) to (x2, y2). Horizontal and vertical lines include
  // both ends. Any other line steps along its longer axis (along y when the
  // slope is exactly 1 or -1), from the smaller coordinate up to but not
  // including the larger one, with the other coordinate on the exact line
  // truncated toward zero. Coordinates are 16-bit, as everywhere on screen.
  void DrawLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour);
  // The outline: rows y1 and y2 from x1 to x2, columns x1 and x2 from y1 to
  // y2, all inclusive (a row or column runs from the first value to the
  // second, so it is empty when the first is larger).
  void DrawRect(int x1, int y1, int x2, int y2, uint8_t colour);
  // Every pixel with x1 <= x <= x2 and y1 <= y <= y2.
  void FillRect(int x1, int y1, int x2, int y2, uint8_t colour);

  // Run-length sprites: `rows` rows of run bytes read as signed 8-bit
  // numbers: -k skips k pixels (left as they are), k > 0 is followed by k
  // pixel bytes, 0 ends the row. Drawn from (x, y) down. False when the data
  // ends before the last row does (what came before it is drawn).
  bool DrawRunLength(int x, int y, int rows, std::span<const uint8_t> data);
  // The same shape with every pixel in one colour (a silhouette).
  bool DrawRunLengthSolid(int x, int y, int rows, std::span<const uint8_t> data,
                          uint8_t colour);
  // A sprite of width × height at (x, y) clipped by clip (ClipRect::Clip):
  // nothing when it lies outside or is cut at the left or right edge; cut at
  // the top, the hidden rows are read past in the data; only the visible
  // rows are drawn. False when the data ends too soon.
  bool DrawRunLengthClipped(int x, int y, int width, int height,
                            std::span<const uint8_t> data, ClipRect& clip);

 private:
  uint16_t width_ = 0;
  uint16_t height_ = 0;
  uint32_t size_ = 0;
  uint8_t* pixels_ = nullptr;
  int16_t hot_x_ = 0;
  int16_t hot_y_ = 0;
};

// An image that owns its pixels. Not copyable; moving hands the pixels over.
class ImageBuffer : public Image {
 public:
  ImageBuffer() = default;
  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;
  ImageBuffer(ImageBuffer&& other) noexcept;
  ImageBuffer& operator=(ImageBuffer&& other) noexcept;

  // A new buffer of w × h pixels (zero) in place of the old one; returns the
  // pixels, or null with width and height 0 when memory is exhausted.
  uint8_t* Allocate(uint16_t w, uint16_t h);
  // Keeps the pixels when the size is unchanged; otherwise as Allocate, with
  // the old pixels freed first.
  uint8_t* Resize(uint16_t w, uint16_t h);
  // Frees the pixels: width and height 0, no pixels.
  void FreePixels();
  void Clear() { FreePixels(); }

 private:
  std::unique_ptr<uint8_t[]> owned_;
};

// Decodes `rows` run-length rows of `width` pixels into output, skipped pixels
// 0. Pixels past the width of a row are dropped. False, with output left
// cleared or partly decoded, when output is smaller than width × rows (then
// nothing is written) or the data ends before the last row does.
bool DecodeRunLengthRows(int width, int rows, std::span<const uint8_t> data,
                         std::span<uint8_t> output);

}  // namespace hm
