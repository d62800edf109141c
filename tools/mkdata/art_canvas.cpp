/*
 * Software rasterizer that paints shapes, gradients, bevels, lines and glyph-style masks onto an
 * in-memory RGB canvas with a separate 8-bit alpha plane. Every primitive ends in Blend, which
 * composites one pixel over what is already there and drops writes outside the canvas. Curved and
 * slanted shapes go through FillShape, which anti-aliases by counting how many of 16 subsamples
 * per pixel an inside predicate accepts. Vertical gradients pick one colour per row with MixRgb.
 * ContrastRatio and Dilate are free helpers for choosing colours and widening masks.
 */
#include "tools/mkdata/art_canvas.h"

#include <algorithm>
#include <cmath>

namespace hm {

namespace {

int Ch(Rgb24 c, int shift) { return int((c >> shift) & 0xFF); }

// Squared distance from (px, py) to the segment (x0, y0)-(x1, y1).
double SegmentDistance2(double px, double py, double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double len2 = dx * dx + dy * dy;
  // A zero-length segment takes t = 0, so the result is the squared distance to (x0, y0).
  double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  const double ex = x0 + t * dx - px, ey = y0 + t * dy - py;
  return ex * ex + ey * ey;
}

}  // namespace

Rgb24 MixRgb(Rgb24 a, Rgb24 b, int t) {
  // t runs from 0 (all a) to 255 (all b); the + 127 rounds, so mixing 0 and 255 at t = 128 gives
  // (32640 + 127) / 255 = 128.
  auto mix = [&](int shift) { return (Ch(a, shift) * (255 - t) + Ch(b, shift) * t + 127) / 255; };
  return Rgb24(mix(16)) << 16 | Rgb24(mix(8)) << 8 | Rgb24(mix(0));
}

double ContrastRatio(Rgb24 a, Rgb24 b) {
  auto luminance = [](Rgb24 c) {
    auto linear = [&](int shift) {
      const double v = Ch(c, shift) / 255.0;
      // sRGB channel linearisation followed by the standard relative-luminance weights; the ratio
      // runs from 1 for equal colours to 21 for black against white ((1 + 0.05) / 0.05).
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(16) + 0.7152 * linear(8) + 0.0722 * linear(0);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ArtMask Dilate(const ArtMask& mask, int radius) {
  ArtMask out = mask;
  for (int y = 0; y < mask.h; ++y) {
    for (int x = 0; x < mask.w; ++x) {
      int best = 0;
      for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
          // Using r*r + r instead of r*r rounds the disc out a little: radius 1 accepts the
          // diagonals (1 + 1 = 2 <= 2), giving a full 3x3 square.
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          best = std::max<int>(best, mask.At(x + dx, y + dy));
        }
      }
      out.a[size_t(y) * mask.w + x] = uint8_t(best);
    }
  }
  return out;
}

ArtCanvas::ArtCanvas(int width, int height)
    : w_(width), h_(height), rgb_(size_t(width) * height, 0), alpha_(size_t(width) * height, 0) {}

void ArtCanvas::Blend(int x, int y, Rgb24 colour, int coverage) {
  // Rejecting coverage <= 0 also keeps out_a at least 255, so the divisions below never see zero.
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || coverage <= 0) return;
  coverage = std::min(coverage, 255);
  const size_t i = size_t(y) * w_ + x;
  const int old_a = alpha_[i];
  // Colour over what is there, in units of 255 * 255.
  const int out_a = coverage * 255 + old_a * (255 - coverage);
  auto channel = [&](int shift) {
    const long top = long(Ch(colour, shift)) * coverage * 255;
    const long under = long(Ch(rgb_[i], shift)) * old_a * (255 - coverage);
    return int((top + under + out_a / 2) / out_a);
  };
  rgb_[i] = Rgb24(channel(16)) << 16 | Rgb24(channel(8)) << 8 | Rgb24(channel(0));
  // Coverage 128 over alpha 255 gives out_a = 128*255 + 255*127 = 255*255, so alpha stays 255.
  alpha_[i] = uint8_t((out_a + 127) / 255);
}

void ArtCanvas::FillRect(const ArtRect& r, Rgb24 colour) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) Blend(x, y, colour, 255);
  }
}

void ArtCanvas::FillGradient(const ArtRect& r, Rgb24 top, Rgb24 bottom) {
  for (int y = r.y; y < r.y + r.h; ++y) {
    // The top row gets weight 0 and the bottom row 255; a one-row rectangle uses top alone.
    const Rgb24 c = MixRgb(top, bottom, r.h > 1 ? (y - r.y) * 255 / (r.h - 1) : 0);
    for (int x = r.x; x < r.x + r.w; ++x) Blend(x, y, c, 255);
  }
}

template <typename Inside>
void ArtCanvas::FillShape(int x0, int y0, int x1, int y1, Rgb24 colour, Inside inside) {
  // The box is inclusive on both ends and clipped to the canvas, so an off-canvas shape does no
  // work.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, w_ - 1);
  y1 = std::min(y1, h_ - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy) {
        for (int sx = 0; sx < 4; ++sx) {
          // Samples sit at pixel-local offsets 0.125, 0.375, 0.625 and 0.875, in canvas
          // coordinates where pixel (x, y) covers [x, x+1).
          if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
        }
      }
      // All 16 hits give 255 (full coverage); 8 hits give 127.
      if (hits) Blend(x, y, colour, hits * 255 / 16);
    }
  }
}

void ArtCanvas::FillRounded(const ArtRect& r, int radius, Rgb24 top, Rgb24 bottom) {
  const double left = r.x, right = r.x + r.w, upper = r.y, lower = r.y + r.h;
  const double rad = radius;
  for (int y = r.y; y < r.y + r.h; ++y) {
    const Rgb24 c = MixRgb(top, bottom, r.h > 1 ? (y - r.y) * 255 / (r.h - 1) : 0);
    // Each row is filled separately with a one-row box so it can carry its own gradient colour.
    FillShape(r.x, y, r.x + r.w - 1, y, c, [&](double px, double py) {
      // Clamping the point into the rectangle shrunk by rad and testing distance to that clamped
      // point yields a rectangle with quarter-circle corners.
      const double cx = std::clamp(px, left + rad, right - rad);
      const double cy = std::clamp(py, upper + rad, lower - rad);
      const double dx = px - cx, dy = py - cy;
      return dx * dx + dy * dy <= rad * rad;
    });
  }
}

void ArtCanvas::Frame(const ArtRect& r, Rgb24 colour) { Bevel(r, colour, colour); }

void ArtCanvas::Bevel(const ArtRect& r, Rgb24 light, Rgb24 dark, int width) {
  // Ring k is inset by k pixels; light goes on the top and left edges, dark on the bottom and
  // right.
  for (int k = 0; k < width; ++k) {
    const int x0 = r.x + k, y0 = r.y + k, x1 = r.x + r.w - 1 - k, y1 = r.y + r.h - 1 - k;
    for (int x = x0; x <= x1; ++x) {
      Blend(x, y0, light, 255);
      Blend(x, y1, dark, 255);
    }
    // Starts one row lower and stops one row early so the corner pixels keep the top/bottom
    // colours.
    for (int y = y0 + 1; y < y1; ++y) {
      Blend(x0, y, light, 255);
      Blend(x1, y, dark, 255);
    }
  }
}

void ArtCanvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb24 colour) {
  FillShape(int(std::floor(cx - rx)), int(std::floor(cy - ry)), int(std::ceil(cx + rx)),
            int(std::ceil(cy + ry)), colour, [&](double px, double py) {
              const double dx = (px - cx) / rx, dy = (py - cy) / ry;
              return dx * dx + dy * dy <= 1.0;
            });
}

void ArtCanvas::Line(double x0, double y0, double x1, double y1, double width, Rgb24 colour) {
  const double half = width / 2;
  const int left = int(std::floor(std::min(x0, x1) - half)), right = int(std::ceil(std::max(x0, x1) + half));
  const int top = int(std::floor(std::min(y0, y1) - half)), bottom = int(std::ceil(std::max(y0, y1) + half));
  auto inside = [&](double px, double py) { return SegmentDistance2(px, py, x0, y0, x1, y1) <= half * half; };
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  // Near-horizontal strokes, and zero-length ones, have a short bounding box, so sampling all of
  // it is cheap.
  if (std::abs(dy) < 0.25 * len || len == 0) {
    FillShape(left, top, right, bottom, colour, inside);
    return;
  }
  // A long slanting stroke (a backdrop's pinstripe) crosses each row in a
  // short run: only that run is sampled. Every point within `half` of the
  // segment lies within half * len / |dy| across of the line through it.
  const double reach = half * len / std::abs(dy) + 1;
  for (int y = top; y <= bottom; ++y) {
    // a and b are where the centreline crosses the row's top and bottom edges.
    const double a = x0 + (y - y0) * dx / dy, b = x0 + (y + 1 - y0) * dx / dy;
    const int from = std::max(left, int(std::floor(std::min(a, b) - reach)));
    const int to = std::min(right, int(std::ceil(std::max(a, b) + reach)));
    if (from <= to) FillShape(from, y, to, y, colour, inside);
  }
}

void ArtCanvas::FillPolygon(const std::vector<std::pair<double, double>>& points, Rgb24 colour) {
  if (points.size() < 3) return;
  double x0 = points[0].first, x1 = x0, y0 = points[0].second, y1 = y0;
  for (const auto& [px, py] : points) {
    x0 = std::min(x0, px);
    x1 = std::max(x1, px);
    y0 = std::min(y0, py);
    y1 = std::max(y1, py);
  }
  FillShape(int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1)),
            colour, [&](double px, double py) {
              // Inside when on one side of every edge.
              int sign = 0;
              // Edges where the point is collinear (cross 0) cast no vote, so points on an edge
              // line count as inside; the test matches a convex polygon's interior in either
              // winding order.
              for (size_t i = 0; i < points.size(); ++i) {
                const auto& a = points[i];
                const auto& b = points[(i + 1) % points.size()];
                const double cross =
                    (b.first - a.first) * (py - a.second) - (b.second - a.second) * (px - a.first);
                const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
                if (s == 0) continue;
                if (sign == 0) sign = s;
                if (s != sign) return false;
              }
              return true;
            });
}

void ArtCanvas::DrawMask(const ArtMask& mask, int x, int y, Rgb24 colour) {
  DrawMaskGradient(mask, x, y, colour, colour);
}

void ArtCanvas::DrawMaskGradient(const ArtMask& mask, int x, int y, Rgb24 top, Rgb24 bottom) {
  for (int my = 0; my < mask.h; ++my) {
    const Rgb24 c = MixRgb(top, bottom, mask.h > 1 ? my * 255 / (mask.h - 1) : 0);
    // Each mask byte becomes the coverage, so zero bytes leave the canvas untouched.
    for (int mx = 0; mx < mask.w; ++mx) Blend(x + mx, y + my, c, mask.At(mx, my));
  }
}

}  // namespace hm
