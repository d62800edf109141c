// Paints the pictures of the art manifest in the game's one style: dark
// field-green turf, steel panels with bevelled edges, blue title bars with a
// gold rule, and bright bold captions with a shadow, the way a sports
// broadcast's graphics look.
#pragma once

#include <string>

#include "tools/mkdata/art_canvas.h"
#include "tools/mkdata/art_manifest.h"
#include "tools/mkdata/art_text.h"

namespace hm {

// Paints a picture entry (its backdrop, then its elements in order) onto a
// canvas of the entry's size. Elements are given in screen coordinates and
// drawn relative to where the picture is shown. False with a message when
// a face or a glyph is missing.
bool PaintPicture(const ArtEntry& entry, ArtFonts& fonts, ArtCanvas& canvas, std::string* error);

// The slate of a chalkboard element painted over `board`: the dark board
// inside its wooden frame. Its edge, kSlateEdge pixels wide inside it, is a
// dark rule.
ArtRect ChalkboardSlate(const ArtRect& board);
inline constexpr int kSlateEdge = 2;

// The screen rectangle that one element, painted alone on a 640 x 480
// screen, touches: for a text element (label, hint, line, ink) where its
// letters land in its face and size. Empty (w = h = 0) when it paints
// nothing. False with a message when a face or a glyph is missing.
bool PaintedBox(const ArtElement& element, ArtFonts& fonts, ArtRect& out, std::string* error);

}  // namespace hm
