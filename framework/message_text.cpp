#include "framework/message_text.h"

#include <algorithm>

#include "framework/log.h"

namespace hm {

namespace {

// One paragraph (no '\n') broken into lines after `lines`.
void WrapParagraph(std::string_view text, const LineFits& fits, std::vector<std::string>& lines) {
  const size_t first = lines.size();
  std::string line;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string joined = line.empty() ? std::string(word) : line + " " + std::string(word);
    if (fits(joined)) {
      line = std::move(joined);
      continue;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
    // The word alone on the line, cut where it does not fit: after the
    // last '/' in the part that fits, or else at its last character (one
    // character at least, so that a narrow place still ends).
    while (!word.empty() && !fits(word)) {
      size_t take = 1;
      while (take < word.size() && fits(word.substr(0, take + 1))) ++take;
      const size_t slash = word.substr(0, take).rfind('/');
      if (slash != std::string_view::npos && slash > 0) take = slash + 1;
      lines.emplace_back(word.substr(0, take));
      word.remove_prefix(take);
    }
    line = std::string(word);
  }
  // An empty paragraph is an empty line; a word cut to its end leaves none.
  if (!line.empty() || lines.size() == first) lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, const LineFits& fits) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  for (size_t start = 0;;) {
    const size_t end = std::min(text.find('\n', start), text.size());
    WrapParagraph(text.substr(start, end - start), fits, lines);
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

std::string BoxText(std::string_view text) {
  const std::vector<std::string> lines =
      WrapText(PageReason(std::string(text)), [](std::string_view line) { return line.size() <= kBoxLineWidth; });
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i > 0 ? "\n" : "") + lines[i];
  return out;
}

}  // namespace hm
