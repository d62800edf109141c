// The true-colour canvas the generator paints pictures on before they are
// mapped onto their palette: colours with a coverage, shapes with smooth
// edges, and coverage masks (rendered text) laid over it.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_palette.h"

namespace hm {

// A coverage mask, 0 (nothing) to 255 (full).
struct ArtMask {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> a;

  uint8_t At(int x, int y) const {
    return x < 0 || y < 0 || x >= w || y >= h ? 0 : a[size_t(y) * w + x];
  }
};

// The mask grown by `radius` pixels in every direction (the mask keeps its
// size; callers leave a margin).
ArtMask Dilate(const ArtMask& mask, int radius);

class ArtCanvas {
 public:
  // Fully see-through.
  ArtCanvas(int width, int height);

  int Width() const { return w_; }
  int Height() const { return h_; }
  Rgb24 At(int x, int y) const { return rgb_[size_t(y) * w_ + x]; }
  uint8_t Coverage(int x, int y) const { return alpha_[size_t(y) * w_ + x]; }

  // Lays the colour over the pixel with the given coverage; nothing outside.
  void Blend(int x, int y, Rgb24 colour, int coverage);

  void FillRect(const ArtRect& r, Rgb24 colour);
  // Top row `top`, bottom row `bottom`, in between blended.
  void FillGradient(const ArtRect& r, Rgb24 top, Rgb24 bottom);
  // A rectangle with round corners of `radius`, edges smoothed.
  void FillRounded(const ArtRect& r, int radius, Rgb24 top, Rgb24 bottom);
  // One-pixel outline.
  void Frame(const ArtRect& r, Rgb24 colour);
  // Light top and left edges, dark bottom and right edges, `width` wide.
  void Bevel(const ArtRect& r, Rgb24 light, Rgb24 dark, int width = 1);
  void FillEllipse(double cx, double cy, double rx, double ry, Rgb24 colour);
  // A stroke of `width` from one point to the other with round ends.
  void Line(double x0, double y0, double x1, double y1, double width, Rgb24 colour);
  // A convex polygon (points in order), edges smoothed.
  void FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb24 colour);
  // The mask's coverage in one colour, or blended from `top` to `bottom`
  // down the mask, with its top-left corner at (x, y).
  void DrawMask(const ArtMask& mask, int x, int y, Rgb24 colour);
  void DrawMaskGradient(const ArtMask& mask, int x, int y, Rgb24 top, Rgb24 bottom);

 private:
  // Coverage from 4 x 4 samples of an inside test.
  template <typename Inside>
  void FillShape(int x0, int y0, int x1, int y1, Rgb24 colour, Inside inside);

  int w_;
  int h_;
  std::vector<Rgb24> rgb_;
  std::vector<uint8_t> alpha_;
};

// Blends two colours; t from 0 (a) to 255 (b).
Rgb24 MixRgb(Rgb24 a, Rgb24 b, int t);

// The contrast of two colours as the web's accessibility rules measure it:
// (lighter + 0.05) / (darker + 0.05) of their relative luminances, 1 to 21.
double ContrastRatio(Rgb24 a, Rgb24 b);

}  // namespace hm
