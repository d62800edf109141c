/*
 * Exercises ILIST, a list of int32_t values. Its array grows ten slots at a time, survives Clear
 * and is dropped by Free. Get with an index outside the list ends the program through the
 * fatal-error path.
 */
#include "framework/ilist.h"

#include <gtest/gtest.h>

#include "framework/fatal_error.h"

namespace hm {
namespace {

TEST(IListTest, GrowsTenAtATimeKeepingItsItems) {
  ILIST list;
  EXPECT_EQ(list.Capacity(), 0);
  for (int32_t i = 0; i < 25; ++i) {
    ASSERT_TRUE(list.Append(i * 7 - 50));
    // After append i + 1 the capacity is the next multiple of ten, so appending the 11th item (i =
    // 10) gives 20.
    EXPECT_EQ(list.Capacity(), (i / 10 + 1) * 10) << "after append " << i + 1;
  }
  ASSERT_EQ(list.Count(), 25);
  for (int32_t i = 0; i < 25; ++i) EXPECT_EQ(list.Get(i), i * 7 - 50);
  EXPECT_TRUE(list.Contains(-50));
  EXPECT_TRUE(list.Contains(118));
  EXPECT_FALSE(list.Contains(119));  // 125 - 6: never appended

  list.Clear();  // keeps the array: refilling does not grow it
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(list.Contains(-50));  // the old items are no longer in the list
  EXPECT_EQ(list.Capacity(), 30);
  list.Append(5);
  EXPECT_EQ(list.Get(0), 5);

  list.Free();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 0);
  list.Append(9);
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.Get(0), 9);
}

TEST(IListDeathTest, AnIndexOutsideTheListEndsTheProgramWithAFailureStatus) {
  ILIST list;
  for (int32_t v : {4, 5, 6}) list.Append(v);
  EXPECT_EQ(list.Get(2), 6);
  // The message shows the bad index, then the count, so 3:3 here.
  EXPECT_EXIT(list.Get(3), testing::ExitedWithCode(kFatalExitStatus),
              "ILIST out of bounds \\(3:3\\)");
  EXPECT_EXIT(list.Get(-1), testing::ExitedWithCode(kFatalExitStatus),
              "ILIST out of bounds \\(-1:3\\)");
  ILIST empty;
  EXPECT_EXIT(empty.Get(0), testing::ExitedWithCode(kFatalExitStatus),
              "ILIST out of bounds \\(0:0\\)");
}

}  // namespace
}  // namespace hm
