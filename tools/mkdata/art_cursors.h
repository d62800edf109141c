// The mouse cursors, drawn pixel by pixel in the palette entries every
// generated palette shares, so that they look the same on every screen.
#pragma once

#include <string>

#include "tools/writers/art_writers.h"

namespace hm {

// The cursor of a manifest shape ("arrow", "hand", "wait") with the hot spot
// given; false for an unknown shape or a hot spot outside the picture.
bool DrawCursor(const std::string& shape, int hot_x, int hot_y, BitmapArt& out,
                std::string* error);

}  // namespace hm
