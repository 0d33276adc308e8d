// Copying the selected area, pasting a block, and the automation's element arrays.
#include <gtest/gtest.h>

#include "imageviewer/bitmap_block.h"
#include "imageviewer/picture_exchange.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

TEST(PictureExchange, CopyTakesTheSelectedAreaAsShown) {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(2, 3, {1, 2, 3, 4, 5, 6});
  view.convert_one(m.ref());
  ViewState& st = view.state();
  st.mouse_action = kToolRow;
  st.selection = {-1, 1, -1, -1};
  st.flip_horiz = true;
  Picture row = copy_area(view);
  ASSERT_EQ(row.width(), 3);
  ASSERT_EQ(row.height(), 1);
  EXPECT_EQ(row.index(0, 0), 6);
  EXPECT_EQ(row.index(2, 0), 4);
  st.mouse_action = kToolRectangle;
  st.selection = {2, 1, 0, 0};  // as dragged: right and bottom exclusive once normalised
  st.flip_horiz = false;
  const Picture rect = copy_area(view);
  ASSERT_EQ(rect.width(), 2);
  EXPECT_EQ(rect.index(1, 0), 2);
  st.mouse_action = kToolNone;
  EXPECT_TRUE(copy_area(view).empty());
}

TEST(PictureExchange, PasteLoadsABlockAndTransposesWhenSet) {
  RecordingHost host;
  ImageView view(&host);
  view.state().transpose = true;
  view.state().pixel_output = true;
  ImageView source;
  const Matrix m(1, 6, {10, 11, 20, 21, 30, 31});
  source.convert_one(m.ref());
  const std::vector<uint8_t> block = write_bitmap_block(source.main(), false);
  ASSERT_TRUE(paste_block(view, block));
  EXPECT_EQ(view.main().width(), 1);
  EXPECT_EQ(view.main().height(), 2);
  EXPECT_EQ(view.main().colour(0, 1), rgb(11, 21, 31));
  EXPECT_EQ(host.updates, 1);
  EXPECT_FALSE(paste_block(view, std::vector<uint8_t>{1, 2, 3}));
}

TEST(PictureExchange, AutomationArrays) {
  ImageView view;
  greyscale_bitmap(view, 2, 2, {0, 236.9, -1, 300});
  ASSERT_EQ(view.main().depth(), 8);
  EXPECT_EQ(view.main().index(1, 0), 236);
  EXPECT_EQ(view.main().index(0, 1), 255);
  EXPECT_EQ(view.main().index(1, 1), 44);
  EXPECT_EQ(view.main().colour(1, 0), rgb(255, 255, 255));
  rgb_bitmap(view, 2, 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ASSERT_EQ(view.main().width(), 2);
  EXPECT_EQ(view.main().colour(1, 1), rgb(8, 10, 12));
  rgb_bitmap(view, 1, 4, {1, 2, 3, 4});
  EXPECT_EQ(view.main().width(), 1);
  EXPECT_EQ(view.main().colour(0, 0), 0xFFFFFFu);  // no pixel set
}

}  // namespace
}  // namespace imageviewer_test
