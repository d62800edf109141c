// Images as rows of text, so that tests can state what a drawing must look
// like: '.' is pixel 0, '1' to '9' and 'a' to 'z' are 1 to 35, '#' anything
// higher.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/image.h"

namespace hm {

// A picture, one string a row.
using PictureText = std::vector<std::string>;

inline char PixelChar(uint8_t v) {
  if (v == 0) return '.';
  if (v < 10) return char('0' + v);
  if (v < 36) return char('a' + v - 10);
  return '#';
}

inline uint8_t CharPixel(char c) {
  if (c == '.') return 0;
  if (c >= '1' && c <= '9') return uint8_t(c - '0');
  if (c >= 'a' && c <= 'z') return uint8_t(c - 'a' + 10);
  return 255;
}

inline PictureText PictureOf(const Image& image) {
  PictureText rows;
  for (int y = 0; y < image.Height(); ++y) {
    std::string row;
    for (int x = 0; x < image.Width(); ++x) row += PixelChar(image.GetPixel(x, y));
    rows.push_back(row);
  }
  return rows;
}

// An image of the given rows (all of one length).
inline ImageBuffer ImageOf(const PictureText& rows) {
  ImageBuffer image;
  image.Allocate(uint16_t(rows.empty() ? 0 : rows[0].size()), uint16_t(rows.size()));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, CharPixel(rows[y][x]));
  }
  return image;
}

}  // namespace hm
