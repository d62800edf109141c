/*
 * Checks the roster text line by line and writes single lines back in the same layout.
 * ParseRosterText splits the bytes at each LF and hands every line to ParseLine, which fills the
 * name and the 37 fields and checks the value ranges. ParseRosterText then checks jersey numbers
 * within each club's block of 53 lines and checks the total line count. CheckRosterText runs the
 * same check and keeps only the message.
 */
#include "league/roster_text.h"

#include <bitset>

#include "framework/fail.h"

namespace hm {

namespace {

bool IsWide(int column) { return column == kColWide15 || column == kColWide16; }
// Any byte below 14 ends a field, so besides TAB, LF and CR the other bytes from 0 to 13 are
// accepted as separators too.
bool IsSeparator(uint8_t b) { return b < 14; }
bool IsDigit(uint8_t b) { return b >= '0' && b <= '9'; }

struct Range {
  RosterColumn column;
  int low;
  int high;
  const char* what;
};
// These ranges are checked only after every field is read, and in this order; the position, the
// years as a professional and the ratings are checked separately below.
constexpr Range kRanges[] = {
    {kColNum, 0, 99, "jersey number"},
    {kColAge, 18, 50, "age"},
    {kColHeight, 0, 255, "height code"},
    {kColWeight, 0, 255, "weight code"},
    {kColCollege, 0, kMaxCollegeIndex, "college index"},
};

// Checks one line (without its LF); empty when sound.
std::string ParseLine(std::span<const uint8_t> line, RosterTextLine& out) {
  // The name runs up to the first TAB, and every byte in it must lie in 32..126.
  size_t at = 0;
  while (at < line.size() && line[at] != '\t') {
    if (line[at] < 32 || line[at] >= 127) return "the name holds a byte that is not a printable character";
    ++at;
  }
  if (at == line.size()) return "no TAB after the name";
  if (at == 0 || at > kMaxRosterNameLength) {
    return "the name is " + std::to_string(at) + " characters long; 1 to " +
           std::to_string(kMaxRosterNameLength) + " are allowed";
  }
  out.name.assign(reinterpret_cast<const char*>(line.data()), at);
  ++at;

  for (int column = 0; column < kRosterColumnCount; ++column) {
    size_t digits = 0;
    int value = 0;
    while (at < line.size() && IsDigit(line[at])) {
      value = value * 10 + (line[at] - '0');
      ++digits;
      ++at;
      // The digit loop stops once one digit too many has been read, so value never holds more than
      // five digits and cannot overflow. In a narrow column "12345" stops at "1234" and fails
      // below.
      if (digits > (IsWide(column) ? 4u : 3u)) break;
    }
    std::string field = "field " + std::to_string(column + 1);
    // A line that ends right after a separator reports how many fields were read, so ending after
    // the 36th field's TAB gives "only 36 of 37 fields".
    if (digits == 0) {
      return at == line.size() ? "only " + std::to_string(column) + " of " +
                                     std::to_string(kRosterColumnCount) + " fields"
                               : field + " is not a number";
    }
    if (digits > (IsWide(column) ? 4u : 3u)) {
      return field + " has more than " + std::to_string(IsWide(column) ? 4 : 3) + " digits";
    }
    bool last = column + 1 == kRosterColumnCount;
    // Reaching the end straight after the digits is allowed only for the last field, which covers
    // a last line without its LF. After the last field's separator, the rest of the line is never
    // looked at.
    if (at == line.size()) {
      if (!last) return "only " + std::to_string(column + 1) + " of " + std::to_string(kRosterColumnCount) + " fields";
    } else if (!IsSeparator(line[at])) {
      return field + " is not followed by a TAB, CR or LF";
    } else {
      ++at;
    }
    out.fields[column] = value;
  }

  for (const Range& r : kRanges) {
    int v = out.fields[r.column];
    if (v < r.low || v > r.high) {
      return std::string("the ") + r.what + " " + std::to_string(v) + " lies outside " +
             std::to_string(r.low) + " to " + std::to_string(r.high);
    }
  }
  int pos = out.fields[kColPos];
  // The tens digit names the group: code 23 is group 2, which must be below kPositionGroups.
  if (pos / 10 >= kPositionGroups) return "the position code " + std::to_string(pos) + " names no group";
  if (out.fields[kColPro] > out.fields[kColAge]) return "more years as a professional than years of age";
  for (int column = kColIq; column <= kColPBlock; ++column) {
    if (out.fields[column] > 100) {
      return "rating field " + std::to_string(column + 1) + " is " +
             std::to_string(out.fields[column]) + "; ratings run from 0 to 100";
    }
  }
  return {};
}

}  // namespace

bool ParseRosterText(std::span<const uint8_t> bytes, std::vector<RosterTextLine>& out,
                     std::string* error) {
  std::vector<RosterTextLine> lines;
  lines.reserve(kRosterTextLines);
  std::bitset<100> numbers;
  size_t at = 0;
  int line_number = 0;
  while (at < bytes.size()) {
    size_t end = at;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    std::span<const uint8_t> line = bytes.subspan(at, end - at);
    // Stepping past the LF means a final LF yields no extra empty line. A last line without an LF
    // also ends the loop, because at then passes the end.
    at = end + 1;
    ++line_number;
    std::string where = "line " + std::to_string(line_number) + ": ";
    if (lines.size() == static_cast<size_t>(kRosterTextLines)) {
      // Only empty lines may follow the last player.
      bool blank = true;
      for (uint8_t b : line) blank = blank && (b == '\r' || b == ' ' || b == '\t');
      if (!blank) {
        return Fail(error, where + "more than " + std::to_string(kRosterTextLines) + " player lines");
      }
      continue;
    }
    RosterTextLine parsed;
    std::string why = ParseLine(line, parsed);
    if (!why.empty()) return Fail(error, where + why);
    // The set of numbers is reset at every 53rd line, so numbers need only be unique within a
    // club. The club in the message counts from zero, so the 60th line belongs to club 1.
    if (lines.size() % kRosterTextPlayers == 0) numbers.reset();
    int num = parsed.fields[kColNum];
    if (numbers.test(num)) {
      return Fail(error, where + "jersey number " + std::to_string(num) + " is worn twice in club " +
                             std::to_string(lines.size() / kRosterTextPlayers));
    }
    numbers.set(num);
    lines.push_back(std::move(parsed));
  }
  if (lines.size() != static_cast<size_t>(kRosterTextLines)) {
    return Fail(error, std::to_string(lines.size()) + " player lines, expected " +
                           std::to_string(kRosterTextLines) + " (" + std::to_string(kClubCount) +
                           " clubs of " + std::to_string(kRosterTextPlayers) + ")");
  }
  // out is replaced only when the whole text passes.
  out = std::move(lines);
  return true;
}

std::string CheckRosterText(std::span<const uint8_t> bytes) {
  std::vector<RosterTextLine> lines;
  std::string why;
  return ParseRosterText(bytes, lines, &why) ? std::string() : why;
}

std::string FormatRosterLine(const RosterTextLine& line) {
  std::string out = line.name;
  out += '\t';
  for (int column = 0; column < kRosterColumnCount; ++column) {
    std::string digits = std::to_string(line.fields[column]);
    // Wide fields are padded to four digits, so 7 becomes "0007"; the last field is followed by a
    // CR and then the LF.
    if (IsWide(column) && digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    out += digits;
    out += column + 1 == kRosterColumnCount ? '\r' : '\t';
  }
  out += '\n';
  return out;
}

}  // namespace hm
