/*
 * Parses the plain-text stories about a general manager's firing and checks that each of the 4 by
 * 3 reason and variant slots is given exactly once. The stories are then sorted so that slot
 * (reason, variant) sits at index reason * 3 + variant. ShippedFiredStories parses the compiled-in
 * text once, on first use, and stops the program on any error. FiredStoryLines indexes that vector
 * and appends the manager's name and the club nickname to the marked lines.
 */
#include "newspaper/fired_stories.h"

#include <algorithm>
#include <sstream>

#include "framework/fatal_error.h"
#include "league/club_identities.h"
#include "newspaper/shipped_stories.h"

namespace hm {

bool ParseFiredStories(std::string_view text, std::vector<FiredStory>& out, std::string* error) {
  out.clear();
  bool seen[kFiredStoryReasons][kFiredStoryVariants] = {};
  FiredStory* open = nullptr;
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    if (error != nullptr) *error = "stories line " + std::to_string(line_no) + ": " + why;
    return false;
  };
  size_t at = 0;
  // Using <= lets a last line without a trailing newline be read; a find that returns npos is
  // clamped to the text's size.
  while (at <= text.size()) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line(text.substr(at, end - at));
    at = end + 1;
    ++line_no;
    if (line.empty() || line[0] == '#') {
      // Blank and # lines must also end the loop at the text's end.
      if (end == text.size()) break;
      continue;
    }
    if (line.rfind("line ", 0) == 0) {
      if (open == nullptr) return fail("a line outside a story");
      open->lines.push_back(line.substr(5));
    } else if (line == "end") {
      if (open == nullptr) return fail("\"end\" outside a story");
      const int n = int(open->lines.size());
      // An empty story is rejected, and so is one whose marked lines lie past its last line, so
      // the name and the nickname always have a line to follow.
      if (n == 0 || open->name_line >= n || open->club_line >= n) return fail("the name or club line is past the story");
      open = nullptr;
    } else if (line.rfind("story ", 0) == 0) {
      if (open != nullptr) return fail("a story inside a story");
      FiredStory s;
      std::istringstream in(line.substr(6));
      std::string rest;
      // A token after the four numbers is also an error, as in "story 1 2 0 3 x".
      if (!(in >> s.reason >> s.variant >> s.name_line >> s.club_line) || (in >> rest)) {
        return fail("expected: story <reason> <variant> <name line> <club line>");
      }
      if (s.reason < 0 || s.reason >= kFiredStoryReasons || s.variant < 0 || s.variant >= kFiredStoryVariants ||
          s.name_line < 0 || s.club_line < 0) {
        return fail("reason, variant or line out of range");
      }
      if (seen[s.reason][s.variant]) return fail("the story is given twice");
      seen[s.reason][s.variant] = true;
      out.push_back(std::move(s));
      // open points into out and stays valid while the story is filled, because the next push_back
      // comes only after "end" has cleared it.
      open = &out.back();
    } else {
      return fail("unknown line \"" + line + "\"");
    }
    if (end == text.size()) break;
  }
  if (open != nullptr) return fail("the last story has no \"end\"");
  if (out.size() != size_t(kFiredStoryReasons * kFiredStoryVariants)) {
    return fail("twelve stories are needed, " + std::to_string(out.size()) + " given");
  }
  // Example: reason 2, variant 1 lands at index 7, which is where FiredStoryLines looks for it.
  std::stable_sort(out.begin(), out.end(), [](const FiredStory& a, const FiredStory& b) {
    return a.reason * kFiredStoryVariants + a.variant < b.reason * kFiredStoryVariants + b.variant;
  });
  return true;
}

const std::vector<FiredStory>& ShippedFiredStories() {
  static const std::vector<FiredStory> stories = [] {
    std::vector<FiredStory> s;
    std::string error;
    if (!ParseFiredStories(kShippedStoriesText, s, &error)) FatalError("the newspaper's stories: " + error);
    return s;
  }();
  return stories;
}

std::vector<std::string> FiredStoryLines(int reason, int variant, const std::string& gm_name,
                                         const std::string& nickname) {
  if (reason < 0 || reason >= kFiredStoryReasons) reason = 0;
  // Example: a variant of -4 becomes 4, and 4 % 3 picks variant 1.
  if (variant < 0) variant = -variant;
  const FiredStory& story = ShippedFiredStories()[size_t(reason * kFiredStoryVariants + variant % kFiredStoryVariants)];
  std::vector<std::string> lines = story.lines;
  for (int i = 0; i < int(lines.size()); ++i) {
    if (i == story.name_line) {
      lines[size_t(i)] += gm_name;
    } else if (i == story.club_line) {
      lines[size_t(i)] += nickname;
    }
  }
  return lines;
}

std::string ClubMixedCaseNickname(int club) {
  if (club < 0 || club >= kClubCount) return {};
  return ShippedClubs()[size_t(club)].nickname;
}

}  // namespace hm
