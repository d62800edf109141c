// The joystick set over the headless host: axis scaling, detection, polling,
// and sticks that come and go.
#include "platform/gf_joystick.h"

#include <gtest/gtest.h>

#include <climits>

#include "host/headless/headless_host.h"

namespace hm {
namespace {

TEST(GFJoystickTest, ScaleAxisSpansMinusOneTwentyEightToOneTwentySeven) {
  struct Case {
    int raw, min, max, scaled;
  };
  const Case cases[] = {
      {0, 0, 65535, -128},      {65535, 0, 65535, 127},         {32896, 0, 65535, 0},
      {32767, 0, 65535, -1},    {-32768, -32768, 32767, -128},  {32767, -32768, 32767, 127},
      {0, -32768, 32767, -1},   {7, 7, 7, 0},                   {0, 0, 0, 0},
      // The widest range a device could report does not overflow.
      {INT_MIN, INT_MIN, INT_MAX, -128}, {INT_MAX, INT_MIN, INT_MAX, 127},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GFJoystick::ScaleAxis(c.raw, c.min, c.max), c.scaled)
        << c.raw << " in " << c.min << ".." << c.max;
  }
}

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override { host::SetCurrent(&host_); }
  void TearDown() override { host::SetCurrent(nullptr); }

  // A stick with the given range on X, Y and Z.
  int Plug(int min, int max, int buttons = 2) {
    host::JoystickCaps caps;
    for (int axis = 0; axis < host::kJoystickAxes; ++axis) {
      caps.axis_min[axis] = min;
      caps.axis_max[axis] = max;
    }
    caps.buttons = buttons;
    return host_.PlugJoystick(caps);
  }
  // Lets the scripted events due now arrive, as a pass's pump does.
  void TakeEvents() {
    host::Event e;
    while (host_.PollEvent(e)) {
    }
  }

  host::HeadlessHost host_;
};

TEST_F(JoystickTest, WithoutJoysticksEverythingReadsAbsent) {
  GFJoystick sticks;
  EXPECT_FALSE(sticks.Detect());
  EXPECT_EQ(sticks.DeviceCount(), 0);
  EXPECT_FALSE(sticks.IsPresent(0));
  EXPECT_FALSE(sticks.Poll());
  EXPECT_EQ(sticks.X(0), 0);
  EXPECT_EQ(sticks.Button(0, 0), 0);
  EXPECT_EQ(sticks.ButtonNumber(0), 0);

  // Sticks that are numbered but do not answer count as none.
  Plug(0, 65535);
  host_.UnplugJoystick(0);
  EXPECT_FALSE(sticks.Detect());
  EXPECT_EQ(sticks.DeviceCount(), 0);
}

TEST_F(JoystickTest, PollScalesTheAxesAndReadsTheButtonsOfEveryStickFoundAtStart) {
  Plug(0, 65535);
  host::JoystickCaps two_axes;  // the second has no Z
  two_axes.axis_min[0] = two_axes.axis_min[1] = -32768;
  two_axes.axis_max[0] = two_axes.axis_max[1] = 32767;
  two_axes.buttons = 4;
  host_.PlugJoystick(two_axes);

  GFJoystick sticks;
  ASSERT_EQ(sticks.DeviceCount(), 2);
  EXPECT_TRUE(sticks.IsPresent(0));
  EXPECT_TRUE(sticks.IsPresent(1));
  EXPECT_FALSE(sticks.IsPresent(2));
  EXPECT_EQ(sticks.X(0), -1);  // at rest, already scaled before the first poll

  host_.ScriptJoystickAxis(0, 0, 0, 0);
  host_.ScriptJoystickAxis(0, 0, 1, 65535);
  host_.ScriptJoystickAxis(0, 0, 2, 32896);
  host_.ScriptJoystickButton(0, 0, 1);
  host_.ScriptJoystickButton(0, 1, 0);
  host_.ScriptJoystickButton(0, 1, 3);
  host_.ScriptJoystickAxis(0, 1, 0, 32767);
  TakeEvents();
  EXPECT_EQ(sticks.X(0), -1);  // nothing moves until the set is polled
  EXPECT_TRUE(sticks.Poll());   // the second stick answered
  EXPECT_EQ(sticks.X(0), -128);
  EXPECT_EQ(sticks.Y(0), 127);
  EXPECT_EQ(sticks.Z(0), 0);
  EXPECT_EQ(sticks.Button(0, 0), 0);
  EXPECT_EQ(sticks.Button(0, 1), 1);
  EXPECT_EQ(sticks.ButtonNumber(0), 1);
  EXPECT_EQ(sticks.X(1), 127);
  EXPECT_EQ(sticks.Z(1), 0);  // an axis it does not have
  EXPECT_EQ(sticks.ButtonNumber(1), 2);
  EXPECT_EQ(sticks.Button(1, 3), 1);
  EXPECT_EQ(sticks.Button(1, 32), 0);
  EXPECT_EQ(sticks.Button(1, -1), 0);
  EXPECT_EQ(sticks.X(-1), 0);

  // The second stick stops answering: it keeps its last reading and the
  // poll says so, while the first is still read.
  host_.UnplugJoystick(1);
  host_.ScriptJoystickAxis(0, 0, 0, 65535);
  TakeEvents();
  EXPECT_FALSE(sticks.Poll());
  EXPECT_EQ(sticks.X(0), 127);
  EXPECT_EQ(sticks.X(1), 127);
  EXPECT_TRUE(sticks.IsPresent(1));

  // One plugged in after the start is not in the set, and the host's last
  // stick is now that one.
  const int late = Plug(0, 255);
  host_.ScriptJoystickAxis(0, late, 0, 255);
  TakeEvents();
  EXPECT_FALSE(sticks.Poll());
  EXPECT_FALSE(sticks.IsPresent(late));
  EXPECT_EQ(sticks.X(late), 0);
  EXPECT_EQ(sticks.X(0), 127);
}

TEST_F(JoystickTest, AStickThatDidNotAnswerAtStartIsLeftOut) {
  Plug(0, 65535);
  Plug(0, 65535);
  host_.UnplugJoystick(0);
  GFJoystick sticks;
  EXPECT_EQ(sticks.DeviceCount(), 2);
  EXPECT_FALSE(sticks.IsPresent(0));
  EXPECT_TRUE(sticks.IsPresent(1));
  host_.ScriptJoystickButton(0, 1, 0);
  TakeEvents();
  EXPECT_TRUE(sticks.Poll());
  EXPECT_EQ(sticks.Button(1, 0), 1);
  EXPECT_EQ(sticks.Button(0, 0), 0);
}

}  // namespace
}  // namespace hm
