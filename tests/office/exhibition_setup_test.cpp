// The exhibition set-up's club arrows wrap over the league's clubs.
#include <gtest/gtest.h>

#include "office/exhibition_setup.h"

namespace hm {
namespace {

TEST(ExhibitionSetupTest, ClubsStepWithWrap) {
  struct Case {
    uint8_t club;
    bool forward;
    uint8_t after;
  };
  for (const Case& c : {Case{0, false, 29}, Case{29, true, 0}, Case{0, true, 1}, Case{17, false, 16},
                        Case{200, false, 29}}) {
    EXPECT_EQ(exhibition::StepClub(c.club, c.forward), c.after) << int(c.club) << (c.forward ? " on" : " back");
  }
}

}  // namespace
}  // namespace hm
