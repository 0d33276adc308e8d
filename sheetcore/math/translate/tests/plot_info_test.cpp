#include <gtest/gtest.h>

#include <vector>

#include "sheetmath/plot_info.h"

namespace {

TEST(PlotInfo, ColumnsBeyondTheRowReadAsUnset) {
  std::vector<double> info(INFO_COLUMNS, 0.0);
  info[INFO_USED_Y_LOWER] = -3.5;
  EXPECT_EQ(info_at(info, INFO_USED_Y_LOWER), -3.5);
  EXPECT_EQ(info_at(info, INFO_X_MIN), 0.0);
  for (int column : {int{INFO_Y_MARKER2}, int{INFO_X_MARKER2}, int{INFO_VARIABLES}, -1})
    EXPECT_EQ(info_at(info, column), kInfoUnset) << column;
  EXPECT_EQ(info_at({}, INFO_X_MIN), kInfoUnset);
}

TEST(PlotInfo, MarkersFollowTheLimitColumns) {
  // The row the limits need ends where the optional marker columns begin.
  EXPECT_EQ(int{INFO_COLUMNS}, INFO_USED_Y_LOWER + 1);
  EXPECT_EQ(int{INFO_Y_MARKER2}, int{INFO_COLUMNS});
}

}  // namespace
