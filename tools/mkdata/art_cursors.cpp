/*
 * Turns a cursor named by a string into a bitmap in palette entries, with its hot spot. Each fixed
 * shape is a grid of characters, one per pixel, that Pixel maps to a cursor_colour entry, with 0
 * for see-through. DrawCursor looks the grid up by name, makes the right turn by mirroring the
 * left one, checks the hot spot and copies the grid row by row. Names that begin "page:" go to
 * DrawPageCursor, which lays the arrow over a gold tag spelling the rest of the name in a 3 x 5
 * capital font. On failure both return false and leave `out` untouched.
 */
#include "tools/mkdata/art_cursors.h"

#include <algorithm>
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

// Reverses the characters of each row, so a shape facing left faces right at the same size; the
// result owns its strings because the grids are string literals that cannot be reversed in place.
std::vector<std::string> Mirrored(const std::vector<const char*>& rows) {
  std::vector<std::string> out;
  for (const char* row : rows) {
    const std::string forward(row);
    out.emplace_back(forward.rbegin(), forward.rend());
  }
  return out;
}

// Declared ahead because DrawPageCursor, below, uses it before its definition.
uint8_t Pixel(char c);

// Capitals 3 pixels wide and 5 high for the tags of the page cursors, row
// after row, '#' set.
struct TagGlyph {
  char c;
  const char* rows[5];
};
// Only capitals and a blank space are here, so lowercase letters and digits fail the lookup; the
// space is what hyphens become.
constexpr TagGlyph kTagFont[] = {
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {".##", "#..", "#.#", "#.#", ".##"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {' ', {"...", "...", "...", "...", "..."}},
};

// A linear scan over the 27 glyphs; null for any character outside the font, which DrawPageCursor
// reports as an error.
const TagGlyph* FindTagGlyph(char c) {
  for (const TagGlyph& g : kTagFont) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// The arrow with a gold tag below and to its right that names the page the
// button under it leads to.
bool DrawPageCursor(const std::string& words, int hot_x, int hot_y, BitmapArt& out, std::string* error) {
  std::string text;
  // Hyphens stand for spaces, so "AB-C" becomes the tag text "AB C".
  for (char c : words) text += c == '-' ? ' ' : c;
  for (char c : text) {
    if (FindTagGlyph(c) == nullptr) {
      if (error) *error = "a page cursor's tag takes capitals and hyphens, not \"" + words + "\"";
      return false;
    }
  }
  const int arrow_w = 12, arrow_h = 20;
  const int tag_x = 9, tag_y = 13;
  // Each glyph takes 3 columns and a 1-column gap, inside a 1-pixel border and a 1-pixel margin on
  // each side, giving 4n + 3 columns and 1 + 1 + 5 + 1 + 1 = 9 rows; for "AB" the tag is 11 wide,
  // so the cursor is max(12, 9 + 11) = 20 by max(20, 13 + 9) = 22.
  const int tag_w = 4 * int(text.size()) + 3, tag_h = 9;
  const int width = std::max(arrow_w, tag_x + tag_w), height = std::max(arrow_h, tag_y + tag_h);
  // The hot spot is checked against the combined size of arrow and tag, not the arrow alone.
  if (hot_x < 0 || hot_y < 0 || hot_x >= width || hot_y >= height) {
    if (error) *error = "the hot spot of the page cursor lies outside it";
    return false;
  }
  out = BitmapArt{uint16_t(width), uint16_t(height), int16_t(hot_x), int16_t(hot_y), 0, {}};
  // Every pixel starts at 0, the see-through entry, so the area beside the arrow and the tag stays
  // clear.
  out.pixels.assign(size_t(width) * height, 0);
  // Writes without a bounds check; every coordinate below lies inside width x height by the sizes
  // worked out above.
  auto put = [&](int x, int y, uint8_t c) { out.pixels[size_t(y) * width + x] = c; };
  for (int y = 0; y < tag_h; ++y) {
    for (int x = 0; x < tag_w; ++x) {
      const bool edge = x == 0 || y == 0 || x == tag_w - 1 || y == tag_h - 1;
      put(tag_x + x, tag_y + y, edge ? cursor_colour::kOutline : cursor_colour::kGold);
    }
  }
  // The glyph lookup cannot return null here, since every character passed the check at the top.
  for (size_t i = 0; i < text.size(); ++i) {
    const TagGlyph* g = FindTagGlyph(text[i]);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 3; ++x) {
        if (g->rows[y][x] == '#') put(tag_x + 2 + 4 * int(i) + x, tag_y + 2 + y, cursor_colour::kOutline);
      }
    }
  }
  // The arrow over the tag's corner.
  for (int y = 0; y < arrow_h; ++y) {
    for (int x = 0; x < arrow_w; ++x) {
      // kArrow rows are 12 wide and 20 long, matching arrow_w and arrow_h; '.' cells are skipped
      // so the tag shows through beside the arrow.
      const char c = kArrow[size_t(y)][x];
      if (c != '.') put(x, y, Pixel(c));
    }
  }
  return true;
}

// '.' and any character not listed give 0, the see-through entry.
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
  // rfind at position 0 tests only for the "page:" prefix; the five characters are then dropped
  // before the words are passed on.
  if (shape.rfind("page:", 0) == 0) return DrawPageCursor(shape.substr(5), hot_x, hot_y, out, error);
  // Built once, on the first call, and kept for the program's life, so the C-string pointers taken
  // from it on each call stay valid.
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
  // Width comes from the first row and height from the count of rows; the stopwatch, for one, is
  // 15 by 16.
  const int width = int(std::string((*rows)[0]).size());
  const int height = int(rows->size());
  if (hot_x < 0 || hot_y < 0 || hot_x >= width || hot_y >= height) {
    if (error) *error = "the hot spot of the " + shape + " cursor lies outside it";
    return false;
  }
  // Pixels are appended top row first, so pixel (x, y) lands at index y * width + x.
  out = BitmapArt{uint16_t(width), uint16_t(height), int16_t(hot_x), int16_t(hot_y), 0, {}};
  for (const char* row : *rows) {
    for (int x = 0; x < width; ++x) out.pixels.push_back(Pixel(row[x]));
  }
  return true;
}

}  // namespace hm
