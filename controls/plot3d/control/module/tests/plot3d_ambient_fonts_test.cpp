// The plot's fonts taken from its container's ambient fonts: when sited, when told they changed
// and at each drawing, down to the scene's numbers and titles and the graph title's font.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "container_site.h"
#include "platform/stream.h"
#include "plot3d/ambient_fonts.h"
#include "plot3d_control.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

constexpr const char* kSansFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A container site giving font objects by dispatch id.
class FontSite final : public ContainerSite<IAmbientProperties> {
 public:
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
    if (const auto c = colours.find(id); c != colours.end()) {
      value->vt = VT_I4;
      value->lVal = c->second;
      return S_OK;
    }
    const auto it = fonts.find(id);
    if (it == fonts.end()) return DISP_E_MEMBERNOTFOUND;
    value->vt = VT_DISPATCH;
    value->pdispVal = make_font_object(it->second.first, it->second.second * 10000).Detach();
    return S_OK;
  }
  std::map<DISPID, std::pair<std::string, int64_t>> fonts;  // face, points
  std::map<DISPID, int32_t> colours;
};

// A canvas that keeps its pixels and the fonts it was given.
class FontCanvas final : public ILWCanvas {
 public:
  FontCanvas(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w * h), 0xFF00FF) {}
  void FillRect(const LWRect& r, uint32_t colour) override {
    for (int y = std::max(0, r.top); y < std::min(height, r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(width, r.right); ++x) pixels[static_cast<size_t>(y * width + x)] = colour;
  }
  void FrameRect(const LWRect&, uint32_t) override {}
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t, int32_t, const char*, uint32_t colour) override { text_colours.push_back(colour); }
  void SetFont(const LWFont& font) override { fonts.push_back(font); }
  int width, height;
  std::vector<uint32_t> pixels;
  std::vector<LWFont> fonts;
  std::vector<uint32_t> text_colours;
};

int red_pixels(const std::vector<uint32_t>& pixels) {
  int n = 0;
  for (uint32_t p : pixels) n += (p & 0xFF) > 160 && ((p >> 8) & 0xFF) < 100 && ((p >> 16) & 0xFF) < 100;
  return n;
}

ts::ComPtr<Plot3DControl> sited_control(FontSite& site) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  EXPECT_EQ(c->SetContainerSite(&site), S_OK);
  return c;
}

void add_bowl(Plot3DControl& c) {
  std::vector<double> z(20 * 20);
  for (int j = 0; j < 20; ++j)
    for (int i = 0; i < 20; ++i) z[static_cast<size_t>(i + j * 20)] = (i - 10) * (i - 10) + (j - 10) * (j - 10);
  int counter = 0;
  ASSERT_TRUE(c.plot().models.build_height_grid(Plane{z.data(), 0}, 20, 20, &counter));
}

TEST(Plot3DAmbientFonts, SitedThePlotTakesTheContainersFonts) {
  FontSite site;
  site.fonts[kAmbientFont] = {"Liberation Serif", 12};
  site.fonts[kAmbientConstantsFont] = {"Liberation Sans", 9};
  auto c = sited_control(site);
  const SceneFontSettings& f = c->plot().fonts;
  EXPECT_EQ(f.number_face, "Liberation Sans");
  EXPECT_EQ(f.number_points, 9);
  EXPECT_EQ(f.title_face, "Liberation Serif");
  EXPECT_EQ(f.title_points, 12);
  const SceneSettings s = c->plot().scene_settings();
  EXPECT_EQ(s.fonts.number_face, "Liberation Sans");
  EXPECT_EQ(s.fonts.title_points, 12);
  c->SetContainerSite(nullptr);
}

TEST(Plot3DAmbientFonts, AChangeOfTheContainersFontsIsFollowed) {
  FontSite site;
  auto c = sited_control(site);
  EXPECT_EQ(c->plot().fonts.number_face, "Times New Roman") << "no ambients: the defaults";
  EXPECT_EQ(c->plot().fonts.number_points, 8);
  site.fonts[kAmbientFont] = {"Liberation Mono", 14};
  ts::ComPtr<IAmbientChange> follower;
  ASSERT_EQ(c->QueryInterface(IAmbientChange::iid, reinterpret_cast<void**>(follower.ReleaseAndGetAddressOf())), S_OK);
  follower->OnAmbientPropertyChange(kAmbientForeColor);
  EXPECT_EQ(c->plot().fonts.title_face, "Times New Roman") << "another ambient changed";
  follower->OnAmbientPropertyChange(kAmbientFontChanged);
  EXPECT_EQ(c->plot().fonts.title_face, "Liberation Mono");
  EXPECT_EQ(c->plot().fonts.number_face, "Liberation Mono") << "no constants font: numbers as titles";
  EXPECT_EQ(c->plot().fonts.number_points, 14);
  site.fonts[kAmbientConstantsFont] = {"Liberation Sans", 7};
  follower->OnAmbientPropertyChange(DISPID_UNKNOWN);
  EXPECT_EQ(c->plot().fonts.number_face, "Liberation Sans");
  EXPECT_EQ(c->plot().fonts.number_points, 7);
  c->SetContainerSite(nullptr);
}

// The graph title is drawn in the title font, scaled with the control.
TEST(Plot3DAmbientFonts, TheGraphTitleUsesTheTitleFont) {
  FontSite site;
  site.fonts[kAmbientFont] = {"Liberation Serif", 12};
  auto c = sited_control(site);
  const LWSize size{200, 200};
  ASSERT_EQ(c->SetExtent(&size), S_OK);
  c->plot().graph_title = "Bowl";
  c->plot().title_position = 0;
  struct Case {
    LWRect bounds;
    int32_t height;
  } cases[] = {{{0, 0, 200, 200}, 16}, {{0, 0, 100, 100}, 8}, {{0, 0, 400, 400}, 32}};
  for (const Case& k : cases) {
    FontCanvas canvas(k.bounds.right, k.bounds.bottom);
    ASSERT_EQ(c->Draw(&canvas, &k.bounds), S_OK);
    ASSERT_EQ(canvas.fonts.size(), 1u);
    EXPECT_EQ(canvas.fonts[0].face, "Liberation Serif");
    EXPECT_EQ(canvas.fonts[0].height, k.height) << k.bounds.right;
  }
  c->SetContainerSite(nullptr);
}

// Larger ambient fonts draw larger numbers and titles into the scene: the red axes (lines,
// numbers and titles) cover more pixels, and another face changes the picture.
TEST(Plot3DAmbientFonts, TheFontsReachTheScene) {
  if (!std::filesystem::exists(kSansFile)) TS_SKIP_WITHOUT("the Liberation fonts");
  auto draw = [](const char* face, int64_t points) {
    FontSite site;
    site.fonts[kAmbientFont] = {face, points};
    auto c = sited_control(site);
    add_bowl(*c);
    c->plot().lighting = false;
    for (int axis = 1; axis <= 3; ++axis) {
      c->plot().box[axis][10] = BoxValue{3, 0x0000FF, {}};  // AxisColor
      c->plot().box[axis][2] = BoxValue{8, 0, "Axis"};       // Label
      c->plot().box[axis][6] = BoxValue{11, 1, {}};          // ShowLabel
    }
    FontCanvas canvas(300, 300);
    const LWRect bounds{0, 0, 300, 300};
    EXPECT_EQ(c->Draw(&canvas, &bounds), S_OK);
    c->SetContainerSite(nullptr);
    return canvas.pixels;
  };
  const auto red = red_pixels;
  const auto small = draw("Liberation Sans", 8), large = draw("Liberation Sans", 16);
  const auto other = draw("Liberation Mono", 8);
  EXPECT_GT(red(large), red(small) * 5 / 4) << "small " << red(small) << ", large " << red(large);
  EXPECT_NE(other, small);
}

// Axes without a colour of their own are drawn in the worksheet's constants colour; the graph
// title in its variables colour.
TEST(Plot3DAmbientFonts, AxesAndTitleTakeTheContainersColours) {
  auto draw = [](bool own_colours, std::vector<uint32_t>* title_colours) {
    FontSite site;
    site.colours[kAmbientConstantsFontColor] = 0x020000FF;  // palette-relative red
    site.colours[kAmbientVariablesFontColor] = 0x00FF00;
    auto c = sited_control(site);
    add_bowl(*c);
    c->plot().lighting = false;
    c->plot().graph_title = "Bowl";
    c->plot().title_position = 1;
    if (own_colours)
      for (int axis = 1; axis <= 3; ++axis) c->plot().box[axis][10] = BoxValue{3, 0xFF0000, {}};  // blue AxisColor
    FontCanvas canvas(240, 240);
    const LWRect bounds{0, 0, 240, 240};
    EXPECT_EQ(c->Draw(&canvas, &bounds), S_OK);
    c->SetContainerSite(nullptr);
    if (title_colours) *title_colours = canvas.text_colours;
    return red_pixels(canvas.pixels);
  };
  std::vector<uint32_t> title_colours;
  EXPECT_GT(draw(false, &title_colours), 20);
  EXPECT_EQ(title_colours, std::vector<uint32_t>{0x00FF00u});
  EXPECT_EQ(draw(true, nullptr), 0) << "axes with their own colour keep it";
}

std::vector<uint8_t> saved_plot(Plot3DControl& c) {
  ts::ComPtr<IStream> stream;
  EXPECT_EQ(ts::create_memory_stream(stream.ReleaseAndGetAddressOf()), S_OK);
  EXPECT_EQ(c.Save(stream.Get(), 1), S_OK);
  return ts::stream_bytes(stream.Get());
}

// The fonts belong to the container: a plot saved in one is saved as it would be without it,
// and reopened in another it takes that one's fonts.
TEST(Plot3DAmbientFonts, FontsAreNotSavedWithThePlot) {
  FontSite serif, mono;
  serif.fonts[kAmbientFont] = {"Liberation Serif", 18};
  serif.fonts[kAmbientConstantsFont] = {"Liberation Serif", 11};
  mono.fonts[kAmbientFont] = {"Liberation Mono", 9};
  ts::ComPtr<Plot3DControl> plain(new Plot3DControl);
  auto sited = sited_control(serif);
  EXPECT_EQ(saved_plot(*sited.Get()), saved_plot(*plain.Get()));
  const std::vector<uint8_t> bytes = saved_plot(*sited.Get());
  ts::ComPtr<IStream> in;
  ASSERT_EQ(ts::create_memory_stream(bytes, in.ReleaseAndGetAddressOf()), S_OK);
  ts::ComPtr<Plot3DControl> reopened(new Plot3DControl);
  ASSERT_EQ(reopened->Load(in.Get()), S_OK);
  EXPECT_EQ(reopened->plot().fonts.title_face, "Times New Roman") << "unsited: the defaults";
  ASSERT_EQ(reopened->SetContainerSite(&mono), S_OK);
  EXPECT_EQ(reopened->plot().fonts.title_face, "Liberation Mono");
  EXPECT_EQ(reopened->plot().fonts.number_points, 9);
  sited->SetContainerSite(nullptr);
  reopened->SetContainerSite(nullptr);
}

}  // namespace
}  // namespace plot3d
