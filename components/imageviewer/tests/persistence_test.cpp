// Bitmap blocks and the stored properties.
#include <gtest/gtest.h>

#include <cstring>

#include "compbase/prop_exchange.h"
#include "imageviewer/bitmap_block.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/view_properties.h"
#include "view_fixture.h"

namespace imageviewer_test {
namespace {

using namespace imageviewer;

ImageView grey_picture_3x2() {
  ImageView view;
  view.state().color_data_type = kModelGrey;
  const Matrix m(2, 3, {0, 100, 200, 50, 150, 255});
  view.convert_one(m.ref());
  return view;
}

TEST(BitmapBlock, EightBitPictureRoundTripsAsColour) {
  const ImageView view = grey_picture_3x2();
  const std::vector<uint8_t> block = write_bitmap_block(view.main(), true);
  ASSERT_EQ(block.size(), 4u + 40 + 1024 + 8);
  EXPECT_EQ(block[0] | block[1] << 8, 40 + 1024 + 8);
  const std::optional<Picture> back = read_bitmap_block(block, true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->depth(), 24);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->colour(x, y), view.main().colour(x, y)) << x << ", " << y;
}

TEST(BitmapBlock, ReadsOtherDepthsAndTopDownRows) {
  // A 2 x 2 one-bit picture, top-down, with a two-colour table.
  std::vector<uint8_t> block(40 + 8 + 8, 0);
  block[0] = 40;
  block[4] = 2;
  const int32_t height = -2;
  std::memcpy(&block[8], &height, 4);
  block[12] = 1;
  block[14] = 1;
  block[40 + 4 + 2] = 255;  // colour 1: red (blue, green, red, 0)
  block[48] = 0x80;         // top row: colour 1 then 0
  block[52] = 0x40;         // bottom row: 0 then 1
  const std::optional<Picture> p = read_bitmap_block(block, false);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->colour(0, 0), rgb(255, 0, 0));
  EXPECT_EQ(p->colour(1, 0), 0u);
  EXPECT_EQ(p->colour(1, 1), rgb(255, 0, 0));
}

TEST(BitmapBlock, RefusesBlocksThatDoNotHoldWhatTheyDeclare) {
  const std::vector<uint8_t> good = write_bitmap_block(grey_picture_3x2().main(), true);
  std::vector<std::vector<uint8_t>> bad;
  bad.push_back(std::vector<uint8_t>(good.begin(), good.end() - 1));  // prefix longer than the block
  std::vector<uint8_t> wide = good;
  wide[4 + 4] = 0xFF, wide[4 + 5] = 0x7F;  // width 32767: rows past the end
  bad.push_back(wide);
  std::vector<uint8_t> depth = good;
  depth[4 + 14] = 7;
  bad.push_back(depth);
  std::vector<uint8_t> compressed = good;
  compressed[4 + 16] = 1;  // run-length
  bad.push_back(compressed);
  bad.push_back({1, 0, 0, 0, 0});
  for (const auto& b : bad) EXPECT_FALSE(read_bitmap_block(b, true));
}

TEST(Properties, SaveAndLoadKeepEverySetting) {
  ImageView view = grey_picture_3x2();
  ViewState& st = view.state();
  st.color_data_type_out = kModelHSV;
  st.pixel_output = st.flip_vert = st.user_sized = st.user_set_color = true;
  st.pan_x = -3, st.pan_y = 7;
  st.zoom_factor = 1.21;
  st.mouse_action = kToolColumn;
  st.greyscale_num_colors = 16;
  st.gray_min = rgb(1, 2, 3), st.gray_max = rgb(250, 251, 252);
  st.window_min = 10.25f, st.window_max = 99.5f;
  st.selection = {4, -1, -1, -1};
  CPropExchange save(false);
  exchange_view_properties(save, view, false);
  const std::vector<uint8_t> stored = save.Save();

  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(stored, load));
  load.SetVersion(kViewPropertiesVersion);
  ImageView back;
  const PropertiesLoaded loaded = exchange_view_properties(load, back, false);
  EXPECT_TRUE(loaded.picture);
  const ViewState& b = back.state();
  EXPECT_EQ(b.color_data_type, kModelGrey);
  EXPECT_EQ(b.color_data_type_out, kModelHSV);
  EXPECT_TRUE(b.pixel_output && b.flip_vert && b.user_sized && b.user_set_color);
  EXPECT_FALSE(b.coordinates_output || b.flip_horiz || b.transpose);
  EXPECT_EQ(b.pan_x, -3);
  EXPECT_EQ(b.pan_y, 7);
  EXPECT_EQ(b.zoom_factor, 1.21);
  EXPECT_EQ(b.mouse_action, kToolColumn);
  EXPECT_EQ(b.greyscale_num_colors, 16);
  EXPECT_EQ(b.gray_min, rgb(1, 2, 3));
  EXPECT_EQ(b.gray_max, rgb(250, 251, 252));
  EXPECT_EQ(b.window_min, 10.25f);
  EXPECT_EQ(b.window_max, 99.5f);
  EXPECT_EQ(b.selection, st.selection);
  EXPECT_EQ(back.main().width(), 3);
  EXPECT_EQ(back.main().colour(2, 1), view.main().colour(2, 1));
}

TEST(Properties, ControlWithInputsStoresNoPicture) {
  ImageView view = grey_picture_3x2();
  CPropExchange save(false);
  exchange_view_properties(save, view, true);
  for (const auto& [key, value] : save.properties()) EXPECT_NE(key, "ImageData");
}

TEST(Properties, OlderVersionsLeaveLaterKeysAlone) {
  ImageView view = grey_picture_3x2();
  view.state().mouse_action = kToolPoint;
  CPropExchange save(false);
  exchange_view_properties(save, view, false);
  CPropExchange load(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), load));
  load.SetVersion(0x00090002);
  ImageView back;
  back.state().selection = {1, 2, 3, 4};
  back.state().color_data_type_out = kModelHLS;
  exchange_view_properties(load, back, false);
  EXPECT_EQ(back.state().color_data_type, kModelGrey);
  EXPECT_EQ(back.state().mouse_action, kToolPoint);
  EXPECT_EQ(back.state().selection, (Selection{1, 2, 3, 4}));
  EXPECT_EQ(back.state().color_data_type_out, kModelHLS);
  EXPECT_TRUE(back.main().empty());
}

TEST(Properties, MissingKeysTakeTheirDefaults) {
  CPropExchange load(true, kViewPropertiesVersion);
  ImageView view;
  view.state().zoom_factor = 3;
  exchange_view_properties(load, view, true);
  EXPECT_EQ(view.state().color_data_type, kModelGrey);
  EXPECT_EQ(view.state().color_data_type_out, kModelGrey);
  EXPECT_EQ(view.state().zoom_factor, 1.0);
  EXPECT_EQ(view.state().mouse_action, kToolNone);
}

TEST(Commands, RulesAndModelActions) {
  RecordingHost host;
  ImageView view(&host);
  CommandContext context;
  EXPECT_FALSE(command_state(view, cmd::kZoomIn, context).enabled);  // no picture
  const Matrix m = ramp(2, 6);
  view.convert_one(m.ref());
  EXPECT_TRUE(command_state(view, cmd::kZoomIn, context).enabled);
  EXPECT_FALSE(command_state(view, cmd::kColormapReset, context).enabled);  // a colour picture
  ASSERT_TRUE(run_model_command(view, cmd::kInputHSV));
  EXPECT_EQ(host.updates, 1);  // even without an output
  EXPECT_TRUE(command_state(view, cmd::kInputHSV, context).checked);
  ASSERT_TRUE(run_model_command(view, cmd::kToolRow));
  EXPECT_TRUE(command_state(view, cmd::kToolRow, context).checked);
  view.state().zoom_factor = 0;
  EXPECT_FALSE(command_state(view, cmd::kToolPan, context).enabled);
  EXPECT_FALSE(command_state(view, cmd::kOutputHSV, context).enabled);
  run_model_command(view, cmd::kTogglePixelOutput);
  EXPECT_TRUE(command_state(view, cmd::kOutputHSV, context).enabled);
  EXPECT_FALSE(run_model_command(view, cmd::kPaste));
  EXPECT_FALSE(command_state(view, 12345, context).known);
}

}  // namespace
}  // namespace imageviewer_test
