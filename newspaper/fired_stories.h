// The stories of the general manager's firing, by reason and variant: the
// shipped text of content/newspaper/stories.txt, compiled in and checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hm {

inline constexpr int kFiredStoryReasons = 4;
inline constexpr int kFiredStoryVariants = 3;

struct FiredStory {
  int reason = 0;
  int variant = 0;
  int name_line = 0;  // the line the general manager's name follows
  int club_line = 0;  // the line the club's nickname follows
  std::vector<std::string> lines;
};

// Reads the stories text; false, with the line and the reason, when a story
// is malformed or one of the twelve is missing or given twice.
bool ParseFiredStories(std::string_view text, std::vector<FiredStory>& out, std::string* error = nullptr);

// The shipped stories, in reason and variant order.
const std::vector<FiredStory>& ShippedFiredStories();

// The lines of one story with the name and the nickname in place. A reason
// outside 0-3 tells the money story (the firing the season logic stores
// most); the variant is taken modulo 3.
std::vector<std::string> FiredStoryLines(int reason, int variant, const std::string& gm_name,
                                         const std::string& nickname);

// A club's nickname as the stories write it ("Tritons"); empty for an index
// outside 0-29.
std::string ClubMixedCaseNickname(int club);

}  // namespace hm
