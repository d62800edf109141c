#include "tools/mkdata/art_cursors.h"

#include <string>
#include <vector>

#include "tools/mkdata/art_palette.h"

namespace hm {

namespace {

// '.' see-through, 'o' outline, 'w' white, 'l' light steel, 'm' mid steel,
// 'g' gold, 'G' dark gold.
const std::vector<const char*> kArrow = {
    "o...........",
    "oo..........",
    "owo.........",
    "owwo........",
    "owwwo.......",
    "owwwwo......",
    "owwwwwo.....",
    "owwwwwwo....",
    "owwwwwwwo...",
    "owwwwwwwwo..",
    "owwwwwwwwwo.",
    "owwwwwwwwwwo",
    "owwwwwwoooo.",
    "owwwoowwo...",
    "owwo.owwo...",
    "owo...owwo..",
    "oo....owwo..",
    "o......owwo.",
    ".......owwo.",
    "........oo..",
};

// A gloved hand pointing up, the fingertip at the left edge so that it
// stands where the pointer is.
const std::vector<const char*> kHand = {
    ".ooo...........",
    "owwwo..........",
    "owwwo..........",
    "owwwo..........",
    "owwwo..........",
    "owwwooo........",
    "owwwowwoo......",
    "owwwowwowoo....",
    "owwwowwowwwoo..",
    "owwwowwowwowwo.",
    "owwwwwwwwwowwo.",
    "owwwwwwwwwwwwo.",
    "owwwwwwwwwwwwwo",
    "owwwwwwwwwwwwwo",
    "owwwwwwwwwwwwwo",
    ".owwwwwwwwwwwwo",
    ".owwwwwwwwwwwo.",
    "..owwwwwwwwwwo.",
    "..olllllllllo..",
    "..ommmmmmmmmo..",
    "..ooooooooooo..",
};

// A stopwatch.
const std::vector<const char*> kWait = {
    ".....ooooo.....",
    ".....ogggo.....",
    ".....oGGGo.....",
    "...ooooooooo...",
    "..owwwwowwwwo..",
    ".owwwwwowwwwwo.",
    ".owwwwwowwwwwo.",
    "owwwwwwowwwwwwo",
    "owwwwwwowwwwwwo",
    "owwwwwwoooowwwo",
    "owwwwwwwwwwwwwo",
    "owwwwwwwwwwwwwo",
    ".owwwwwwwwwwwo.",
    ".owlwwwwwwwlwo.",
    "..owwwwwwwwwo..",
    "...ooooooooo...",
};

// A broad arrow turning the view to the left; the right one is its mirror.
const std::vector<const char*> kTurnLeft = {
    "......oo.........",
    ".....owo.........",
    "....owwo.........",
    "...owwwoooooooo..",
    "..owwwwwwwwwwwwo.",
    ".owwwwwwwwwwwwwo.",
    "owwwwwwwwwwwwwwo.",
    ".owwwwwwwwwwwwwo.",
    "..owwwwwwwwwwwwo.",
    "...owwwoooooooo..",
    "....owwo.........",
    ".....owo.........",
    "......oo.........",
};

std::vector<std::string> Mirrored(const std::vector<const char*>& rows) {
  std::vector<std::string> out;
  for (const char* row : rows) {
    const std::string forward(row);
    out.emplace_back(forward.rbegin(), forward.rend());
  }
  return out;
}

uint8_t Pixel(char c) {
  switch (c) {
    case 'o': return cursor_colour::kOutline;
    case 'w': return cursor_colour::kWhite;
    case 'l': return cursor_colour::kLight;
    case 'm': return cursor_colour::kMid;
    case 'g': return cursor_colour::kGold;
    case 'G': return cursor_colour::kDarkGold;
    default: return 0;
  }
}

}  // namespace

bool DrawCursor(const std::string& shape, int hot_x, int hot_y, BitmapArt& out,
                std::string* error) {
  static const std::vector<std::string> turn_right = Mirrored(kTurnLeft);
  std::vector<const char*> right_rows;
  for (const std::string& row : turn_right) right_rows.push_back(row.c_str());
  const std::vector<const char*>* rows = shape == "arrow"        ? &kArrow
                                         : shape == "hand"       ? &kHand
                                         : shape == "wait"       ? &kWait
                                         : shape == "turn-left"  ? &kTurnLeft
                                         : shape == "turn-right" ? &right_rows
                                                                 : nullptr;
  if (rows == nullptr) {
    if (error) *error = "unknown cursor shape \"" + shape + "\"";
    return false;
  }
  const int width = int(std::string((*rows)[0]).size());
  const int height = int(rows->size());
  if (hot_x < 0 || hot_y < 0 || hot_x >= width || hot_y >= height) {
    if (error) *error = "the hot spot of the " + shape + " cursor lies outside it";
    return false;
  }
  out = BitmapArt{uint16_t(width), uint16_t(height), int16_t(hot_x), int16_t(hot_y), 0, {}};
  for (const char* row : *rows) {
    for (int x = 0; x < width; ++x) out.pixels.push_back(Pixel(row[x]));
  }
  return true;
}

}  // namespace hm
