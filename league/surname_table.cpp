/*
 * Turns the compiled-in surname text into a checked list, writes a list as a zero-separated file,
 * and checks such a file's bytes. ParseSurnameTable checks line by line and then the total count;
 * ShippedSurnames parses the built-in text once, on its first call, and stops the game through
 * FatalError if it fails. EncodeSurnameFile and CheckSurnameFile share one layout: every name
 * followed by a single zero byte. The text must hold kMinShippedSurnames names, a file only
 * kMinSurnameFileNames.
 */
#include "league/surname_table.h"

#include <set>

#include "framework/fail.h"
#include "framework/fatal_error.h"
#include "league/shipped_text.h"

namespace hm {

namespace {

bool IsNameCharacter(char c, bool inside) {
  // Capitals are allowed anywhere; an apostrophe or hyphen only away from both ends, so O'NEIL
  // passes while -SMITH and SMITH- fail.
  return (c >= 'A' && c <= 'Z') || (inside && (c == '\'' || c == '-'));
}

}  // namespace

bool ParseSurnameTable(std::string_view text, std::vector<std::string>& out, std::string* error) {
  std::vector<std::string> names;
  std::set<std::string_view> seen;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With no newline left, the whole rest is consumed, which ends the loop after this line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    std::string where = "surname list, line " + std::to_string(line_number) + ": ";
    bool ok = line.size() <= kMaxSurnameLength;
    for (size_t i = 0; ok && i < line.size(); ++i) {
      // i + 1 < size marks a character that is not the last; a one-letter line such as A has no
      // inside character and passes as a capital.
      ok = IsNameCharacter(line[i], i > 0 && i + 1 < line.size());
    }
    if (!ok) {
      return Fail(error, where + "\"" + std::string(line) + "\" is not 1 to " +
                             std::to_string(kMaxSurnameLength) + " capitals");
    }
    // The set holds views into text, which outlives the loop, so no name is copied to check
    // duplicates.
    if (!seen.insert(line).second) return Fail(error, where + std::string(line) + " is listed twice");
    names.emplace_back(line);
  }
  // The count is checked only after every line, so a bad line is reported before a short list.
  if (names.size() < kMinShippedSurnames) {
    return Fail(error, "surname list: " + std::to_string(names.size()) + " names, at least " +
                           std::to_string(kMinShippedSurnames) + " are needed");
  }
  // out is changed only on success; on failure it keeps what it held.
  out = std::move(names);
  return true;
}

const std::vector<std::string>& ShippedSurnames() {
  // A static local is initialised once, on first use, so later calls return the same parsed list.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    std::string why;
    if (!ParseSurnameTable(kShippedSurnameText, list, &why)) FatalError("The built-in " + why);
    return list;
  }();
  return names;
}

std::vector<uint8_t> EncodeSurnameFile(const std::vector<std::string>& names) {
  std::vector<uint8_t> bytes;
  for (const std::string& name : names) {
    bytes.insert(bytes.end(), name.begin(), name.end());
    // Names AB and C give the bytes A, B, 0, C, 0.
    bytes.push_back(0);
  }
  return bytes;
}

std::string CheckSurnameFile(std::span<const uint8_t> bytes) {
  size_t count = 0;
  size_t start = 0;
  for (size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] != 0) {
      if (bytes[at] < 32 || bytes[at] >= 127) {
        return "name " + std::to_string(count) + " holds a byte that is not a printable character";
      }
      continue;
    }
    // The name runs from start up to this zero; two zeros in a row give length 0 and are refused.
    size_t length = at - start;
    if (length == 0 || length > kMaxSurnameLength) {
      return "name " + std::to_string(count) + " is " + std::to_string(length) +
             " characters long; 1 to " + std::to_string(kMaxSurnameLength) + " are allowed";
    }
    ++count;
    start = at + 1;
  }
  // Bytes after the last zero form an unended name; empty input passes this test and then fails
  // the count with 0 names.
  if (start != bytes.size()) return "the last name is not ended by a zero byte";
  if (count < kMinSurnameFileNames) {
    return "holds " + std::to_string(count) + " names; at least " +
           std::to_string(kMinSurnameFileNames) + " are needed";
  }
  return {};
}

}  // namespace hm
