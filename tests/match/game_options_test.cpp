// Clicks on the game options' lines: each line's step or toggle, the
// stadium's weather rule, and the lines a match under way or a league
// forbids.
#include <gtest/gtest.h>

#include <vector>

#include "match/game_options.h"

namespace hm {
namespace {

constexpr int kRoofedStadium = 0;       // covered, calm
constexpr int kColdWindyStadium = 1;    // snow may fall, wind blows
constexpr int kWarmWindy = 25;   // rain but never snow, wind blows

struct Click {
  const char* what;
  int line;
  bool right;
  OptionContext context;
  GameOption option;
  uint8_t before;
  uint8_t after;
  bool acts;
};

TEST(GameOptionsTest, EachLineStepsTogglesOrIsRefused) {
  const OptionContext exhibition{false, false, kColdWindyStadium};
  const OptionContext overMatch{true, false, kColdWindyStadium};
  const OptionContext league{false, true, kColdWindyStadium};
  const std::vector<Click> clicks = {
      {"quarter length steps on", kLineQuarterLength, true, exhibition, kOptionQuarterLength, 1, 2, true},
      {"quarter length wraps back", kLineQuarterLength, false, exhibition, kOptionQuarterLength, 0, 3, true},
      {"quarter length wraps on", kLineQuarterLength, true, exhibition, kOptionQuarterLength, 3, 0, true},
      {"quarter length over a match", kLineQuarterLength, true, overMatch, kOptionQuarterLength, 1, 1, false},
      {"sounds", kLineSounds, false, overMatch, kOptionSounds, 1, 0, true},
      {"field resolution", kLineFieldResolution, true, overMatch, kOptionFieldResolution, 0, 1, true},
      {"controls", kLineControls, false, exhibition, kOptionControls, 0, 1, true},
      {"referees", kLineReferees, false, overMatch, kOptionReferees, 1, 0, true},
      {"voice", kLineVoice, true, exhibition, kOptionVoice, 0, 1, true},
      {"penalties", kLinePenalties, false, exhibition, kOptionPenalties, 1, 0, true},
      {"penalties over a match", kLinePenalties, false, overMatch, kOptionPenalties, 1, 1, false},
      {"weather steps on", kLineWeather, true, exhibition, kOptionWeather, 0, 1, true},
      {"weather wraps back", kLineWeather, false, exhibition, kOptionWeather, 0, 2, true},
      {"weather in a league", kLineWeather, true, league, kOptionWeather, 0, 0, false},
      {"weather over a match", kLineWeather, true, overMatch, kOptionWeather, 1, 1, false},
      {"wind wraps on", kLineWind, true, exhibition, kOptionWind, 3, 0, true},
      {"wind in a league", kLineWind, true, league, kOptionWind, 2, 2, false},
      // The stadium's rule.
      {"no snow where it is warm", kLineWeather, true, {false, false, kWarmWindy}, kOptionWeather, 1, 1, true},
      {"no rain under a roof", kLineWeather, true, {false, false, kRoofedStadium}, kOptionWeather, 0, 0, true},
      {"no wind under a roof", kLineWind, true, {false, false, kRoofedStadium}, kOptionWind, 0, 0, true},
      {"no line", 0, true, exhibition, kOptionSounds, 1, 1, false},
  };
  for (const Click& c : clicks) {
    GameOptions options;
    options[c.option] = c.before;
    uint8_t userSide = 0;
    EXPECT_EQ(ClickOptionLine(options, c.line, c.right, c.context, userSide), c.acts) << c.what;
    EXPECT_EQ(options[c.option], c.after) << c.what;
  }
}

TEST(GameOptionsTest, CpuControlAndPlayCallingKeepEachOtherSensible) {
  const OptionContext context{};
  GameOptions options;
  uint8_t userSide = 1;
  options[kOptionPlayCalling] = 1;  // APPROVAL
  // A left click on HOME gives BOTH, and BOTH calls its plays itself.
  ASSERT_TRUE(ClickOptionLine(options, kLineCpuControl, false, context, userSide));
  EXPECT_EQ(options[kOptionCpuControl], 2);
  EXPECT_EQ(options[kOptionPlayCalling], 0);
  EXPECT_EQ(userSide, 1);
  // APPROVAL wants a side for the user: CPU CONTROL goes back to HOME.
  ASSERT_TRUE(ClickOptionLine(options, kLinePlayCalling, false, context, userSide));
  EXPECT_EQ(options[kOptionPlayCalling], 1);
  EXPECT_EQ(options[kOptionCpuControl], 0);
  // VISITOR, then BOTH, then a right click on BOTH gives HOME.
  ASSERT_TRUE(ClickOptionLine(options, kLineCpuControl, true, context, userSide));
  EXPECT_EQ(options[kOptionCpuControl], 1);
  EXPECT_EQ(userSide, 1);
  ASSERT_TRUE(ClickOptionLine(options, kLineCpuControl, true, context, userSide));
  ASSERT_TRUE(ClickOptionLine(options, kLineCpuControl, true, context, userSide));
  EXPECT_EQ(options[kOptionCpuControl], 0);
  EXPECT_EQ(userSide, 0);
}

}  // namespace
}  // namespace hm
