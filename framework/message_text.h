// Messages the user reads on a page or in a message box: the paths in them
// shown from the game's folder, and the whole text broken into lines that
// fit, so that nothing of a reason is cut off.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hm {

// Whether a line of text fits where it is to be shown.
using LineFits = std::function<bool(std::string_view line)>;

// `text` broken into lines that `fits` takes: at each '\n' of the text, and
// between words elsewhere. A word longer than a line (a path) is cut over
// several, after a '/' where one lets it. Every character is kept but the
// blanks: one stands between two words of a line, none at a break.
std::vector<std::string> WrapText(std::string_view text, const LineFits& fits);

// The widest line, in characters, of a message box: the box fits the
// smallest screen.
inline constexpr size_t kBoxLineWidth = 56;

// The text of a message box: paths shown from the game's folder (PageReason)
// and lines of at most kBoxLineWidth characters.
std::string BoxText(std::string_view text);

}  // namespace hm
