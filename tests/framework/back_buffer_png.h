// The display's back buffer with a palette, saved as a PNG picture for
// people to look at.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/display.h"
#include "framework/palette.h"
#include "host/headless/headless_host.h"

namespace hm::test {

inline void SaveBackBuffer(Display& display, const Palette& palette, const std::filesystem::path& folder,
                           const std::string& name) {
  host::CapturedFrame frame;
  frame.width = display.Width();
  frame.height = display.Height();
  frame.pixels.assign(display.BackBuffer(), display.BackBuffer() + frame.width * frame.height);
  for (int i = 0; i < 256; ++i) {
    const uint32_t e = palette.GetEntry(i);
    frame.palette.push_back({uint8_t(e >> 24), uint8_t(e >> 16), uint8_t(e >> 8)});
  }
  std::filesystem::create_directories(folder);
  std::string error;
  EXPECT_TRUE(host::SavePng(frame, (folder / (name + ".png")).string(), &error)) << error;
}

}  // namespace hm::test
