// A screen where nothing moves is sent to the window once, not every frame:
// the start menu, left alone, is presented each frame and sent again only
// when the pointer moves over it.
#include <gtest/gtest.h>

#include "tests/e2e/flow_test.h"

namespace hm {
namespace {

class StillScreenFlow : public FlowTest {
 protected:
  StillScreenFlow() : FlowTest("still_screen") {}
};

TEST_F(StillScreenFlow, TheStartMenuLeftAloneIsSentOnceAndAgainWhenThePointerMoves) {
  Click(10, 10);  // past the legal notice
  MoveTo(620, 470);
  Wait(10);
  uint64_t sent = 0;
  uint64_t presents = 0;
  Check([&] {
    sent = host_.SentFrameCount();
    presents = host_.PresentCount();
  });
  Wait(120);
  Check([&] {
    EXPECT_GE(host_.PresentCount(), presents + 120);
    EXPECT_EQ(host_.SentFrameCount(), sent) << "a still menu was sent to the window again";
  });
  MoveTo(600, 460);
  Wait(30);
  Check([&] {
    // The cursor moved once: one frame to send, then still again.
    EXPECT_EQ(host_.SentFrameCount(), sent + 1);
  });
  Run();
}

}  // namespace
}  // namespace hm
