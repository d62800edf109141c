// Rasterizer test helpers: a target with guard bytes on both sides of its
// pixels, polygons queued straight in target pixels, and the library made
// ready for a frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "q3d/src/q3d.h"

namespace hm {

// A width x height target whose pixels lie between two runs of guard bytes.
struct GuardedTarget {
  static constexpr int kGuard = 256;
  static constexpr uint8_t kGuardByte = 0xEE;

  GuardedTarget(int w, int h, uint8_t background = 0)
      : bytes(size_t(w) * h + 2 * kGuard, kGuardByte) {
    std::fill(bytes.begin() + kGuard, bytes.end() - kGuard, background);
    bitmap = {kQ3DBitmapTag, w, h, w, bytes.data() + kGuard};
  }
  uint8_t At(int x, int y) const { return bitmap.pixels[size_t(y) * bitmap.pitch + x]; }
  bool GuardsIntact() const {
    for (int i = 0; i < kGuard; ++i) {
      if (bytes[size_t(i)] != kGuardByte || bytes[bytes.size() - 1 - size_t(i)] != kGuardByte)
        return false;
    }
    return true;
  }
  // The rows holding a pixel other than the background.
  std::vector<int> PaintedRows(uint8_t background = 0) const {
    std::vector<int> rows;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        if (At(x, y) != background) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }
  // The target as text, one character a pixel ('.' the background), for
  // failure messages.
  std::string Picture(uint8_t background = 0) const {
    std::string s;
    for (int y = 0; y < bitmap.height; ++y) {
      for (int x = 0; x < bitmap.width; ++x) {
        const uint8_t p = At(x, y);
        s += p == background ? '.' : char('a' + p % 26);
      }
      s += '\n';
    }
    return s;
  }

  std::vector<uint8_t> bytes;
  Q3DBitmap bitmap;
};

// A vertex at pixel (x, y) of a target of that size, as the fractions the
// queue holds.
inline Q3DScreenVertex PixelVertex(const Q3DBitmap& target, double x, double y, Q3DFixed u = 0,
                                   Q3DFixed v = 0, Q3DFixed w = kQ3DOne,
                                   Q3DFixed intensity = kQ3DOne) {
  Q3DScreenVertex s;
  s.x = Q3DFixed(x / (target.width - 1) * 65536.0);
  s.y = Q3DFixed(y / (target.height - 1) * 65536.0);
  s.u = u;
  s.v = v;
  s.w = w;
  s.intensity = intensity;
  return s;
}

// Appends a polygon to the frame's queue as the pipeline would.
inline void QueuePolygon(const Q3DMaterial* material, const std::vector<Q3DScreenVertex>& v,
                         Q3DFixed depth) {
  ASSERT_LT(g_q3d.queue_count, kQ3DMaxQueuedPolygons);
  Q3DScreenVertex* s = g_q3d.screen.get() + g_q3d.screen_count;
  std::copy(v.begin(), v.end(), s);
  g_q3d.queue[size_t(g_q3d.queue_count++)] = {depth, material, s, int32_t(v.size())};
  g_q3d.screen_count += int(v.size());
}

// The library with its buffers and tables, as the display starts it.
class Q3DFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_q3d.Reset();
    Q3DCreatePipelineBuffers();
    Q3DCreateMatrixStacks();
    Q3DCreateLights();
    Q3DCreateDither();
  }
  void TearDown() override { g_q3d.Reset(); }
};
using RasterTest = Q3DFrameTest;

// A texture of its own pixels.
struct TestTexture {
  TestTexture(int w, int h, uint8_t (*texel)(int x, int y)) : pixels(size_t(w) * h) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = texel(x, y);
    }
    bitmap = {kQ3DBitmapTag, w, h, w, pixels.data()};
    material.type = kQ3DTextured;
    material.texture = &bitmap;
  }
  std::vector<uint8_t> pixels;
  Q3DBitmap bitmap;
  Q3DMaterial material;
};

}  // namespace hm
