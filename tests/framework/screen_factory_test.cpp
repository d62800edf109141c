/*
 * Checks that the screen registry takes a maker only for ids the screen catalogue allows, and that
 * no id makes a screen before it is registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/screen_catalogue.h"
#include "framework/screen_factory.h"

namespace hm {
namespace {

class ScreenFactoryTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearScreenRegistry(); }
};

TEST_F(ScreenFactoryTest, OnlyTheCataloguesIdsTakeAScreen) {
  auto plain = [] { return std::make_unique<Screen>(); };
  // Each of these ids is refused, and the refused registration leaves nothing behind, so
  // MakeRegisteredScreen still returns null.
  for (ScreenId id : {0, 1, 13, 16, 24, 26, 29, 30, 36, 38, 55, 0xFFFF}) {
    EXPECT_FALSE(RegisterScreen(id, plain)) << id;
    EXPECT_EQ(MakeRegisteredScreen(id), nullptr) << id;
  }
  // Being allowed by the catalogue is not enough: each id makes nothing until RegisterScreen
  // succeeds.
  for (ScreenId id : {2, 12, 14, 37, 39, 54}) {
    EXPECT_EQ(MakeRegisteredScreen(id), nullptr) << id << " before it is registered";
    EXPECT_TRUE(RegisterScreen(id, plain)) << id;
    EXPECT_NE(MakeRegisteredScreen(id), nullptr) << id;
  }
}

}  // namespace
}  // namespace hm
