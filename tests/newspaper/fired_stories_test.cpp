// The firing stories as shipped: each reason's three variants with their
// lines, the name and the nickname in their places; a damaged stories text
// is refused with its line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "newspaper/fired_stories.h"

namespace hm {
namespace {

TEST(FiredStories, EveryVariantHasItsLinesAndPlaces) {
  struct Shape {
    int lines;
    int name_line;
    int club_line;
  };
  const Shape shapes[12] = {{4, 1, 2}, {4, 1, 0}, {5, 4, 1}, {4, 1, 0}, {5, 3, 0}, {5, 1, 0},
                            {5, 0, 4}, {4, 0, 1}, {4, 3, 0}, {5, 1, 0}, {5, 1, 0}, {3, 1, 0}};
  const std::vector<FiredStory>& stories = ShippedFiredStories();
  ASSERT_EQ(stories.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("story " + std::to_string(i));
    const FiredStory& s = stories[size_t(i)];
    EXPECT_EQ(s.reason * 3 + s.variant, i);
    EXPECT_EQ(int(s.lines.size()), shapes[i].lines);
    EXPECT_EQ(s.name_line, shapes[i].name_line);
    EXPECT_EQ(s.club_line, shapes[i].club_line);
    // The name and the nickname follow their lines after a space.
    EXPECT_EQ(s.lines[size_t(s.name_line)].back(), ' ');
    EXPECT_EQ(s.lines[size_t(s.club_line)].back(), ' ');
    const std::vector<std::string> told = FiredStoryLines(s.reason, s.variant, "J.DOE", "Tritons");
    EXPECT_EQ(told[size_t(s.name_line)], s.lines[size_t(s.name_line)] + "J.DOE");
    EXPECT_EQ(told[size_t(s.club_line)], s.lines[size_t(s.club_line)] + "Tritons");
    for (size_t k = 0; k < told.size(); ++k) {
      if (int(k) != s.name_line && int(k) != s.club_line) {
        EXPECT_EQ(told[k], s.lines[k]);
      }
      EXPECT_LE(told[k].size(), 76u) << "too wide for the story's column";
    }
  }
  // A reason the table does not have tells the money story.
  EXPECT_EQ(FiredStoryLines(9, 1, "A", "B"), FiredStoryLines(0, 1, "A", "B"));
}

TEST(FiredStories, ADamagedTextIsRefusedWithItsLine) {
  std::string all;
  for (int r = 0; r < 4; ++r) {
    for (int v = 0; v < 3; ++v) all += "story " + std::to_string(r) + " " + std::to_string(v) + " 0 0\nline x \nend\n";
  }
  std::vector<FiredStory> out;
  std::string error;
  EXPECT_TRUE(ParseFiredStories(all, out, &error)) << error;
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {all.substr(0, all.rfind("story")), "stories line 34: twelve stories are needed, 11 given"},
      {all + "story 0 0 0 0\nline x \nend\n", "stories line 37: the story is given twice"},
      {"story 0 0 1 0\nline x \nend\n", "stories line 3: the name or club line is past the story"},
      {"story 0 4 0 0\n", "stories line 1: reason, variant or line out of range"},
      {"line x\n", "stories line 1: a line outside a story"},
      {"story 0 0 0 0\nline x\n", "stories line 3: the last story has no \"end\""},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ParseFiredStories(c.text, out, &error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace hm
