// The plot's face over the scene (the graph title centred on an edge, the border but for a flat
// plot), its pointer and enabled state, the spin stopped when hidden, and the per-user weight
// and scale of the axis titles' glyphs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "container_site.h"
#include "platform/registry.h"
#include "plot3d/ambient_fonts.h"
#include "plot3d/text_extent.h"
#include "plot3d_control.h"
#include "plot_settings.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"

namespace plot3d {
namespace {

constexpr const char* kFaceSansFile = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// A container site with a title font and the values of other ambients.
class FaceSite final : public ContainerSite<IAmbientProperties> {
 public:
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
    if (id == kAmbientFont) {
      value->vt = VT_DISPATCH;
      value->pdispVal = make_font_object("Liberation Sans", 12 * 10000).Detach();
      return S_OK;
    }
    if (id == kAmbientVariablesFontColor) {
      value->vt = VT_I4;
      value->lVal = 0x00FF00;
      return S_OK;
    }
    const auto it = values.find(id);
    if (it == values.end()) return DISP_E_MEMBERNOTFOUND;
    value->vt = it->second.first;
    if (value->vt == VT_BOOL) value->boolVal = it->second.second != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    else value->lVal = it->second.second;
    return S_OK;
  }
  std::map<DISPID, std::pair<VARTYPE, int32_t>> values;
};

// A canvas that records the texts, frames and fonts drawn on it.
class FaceCanvas final : public ILWCanvas {
 public:
  struct TextCall {
    int32_t x, y;
    std::string text;
    uint32_t colour;
  };
  void FillRect(const LWRect&, uint32_t) override {}
  void FrameRect(const LWRect& r, uint32_t colour) override { frames.push_back({r.left, r.top, r.right, static_cast<int32_t>(colour)}); }
  void Line(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override { texts.push_back({x, y, text, colour}); }
  void SetFont(const LWFont& font) override { fonts.push_back(font); }
  std::vector<TextCall> texts;
  std::vector<std::array<int32_t, 4>> frames;
  std::vector<LWFont> fonts;
};

ts::ComPtr<Plot3DControl> face_control(FaceSite& site) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  EXPECT_EQ(c->SetContainerSite(&site), S_OK);
  const LWSize size{240, 240};
  EXPECT_EQ(c->SetExtent(&size), S_OK);
  return c;
}

void add_grid(Plot3DControl& c, ViewAs kind) {
  std::vector<double> z(8 * 8);
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) z[static_cast<size_t>(i + j * 8)] = i * j;
  int counter = 0;
  ASSERT_TRUE(c.plot().models.build_height_grid(Plane{z.data(), 0}, 8, 8, &counter));
  c.plot().model(0).view_kind = static_cast<int32_t>(kind);
  c.plot().classify_view();
}

// The title's text is centred on the bounds' top edge (position 0) or bottom edge (position 1)
// as the canvas measures it, in the variables colour; bounds anywhere on the canvas.
TEST(Plot3DFace, TheGraphTitleIsCentredOnTheTopOrBottomEdge) {
  FaceSite site;
  auto c = face_control(site);
  c->plot().graph_title = "Surface of z = x y";
  struct Case {
    LWRect bounds;
    int32_t position;
  } cases[] = {{{0, 0, 240, 240}, 0}, {{0, 0, 240, 240}, 1}, {{100, 50, 400, 200}, 0}, {{100, 50, 400, 200}, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.bounds.left << " " << k.position);
    c->plot().title_position = k.position;
    FaceCanvas canvas;
    ASSERT_EQ(c->Draw(&canvas, &k.bounds), S_OK);
    ASSERT_EQ(canvas.texts.size(), 1u);
    ASSERT_EQ(canvas.fonts.size(), 1u);
    const FaceCanvas::TextCall& t = canvas.texts[0];
    EXPECT_EQ(t.text, "Surface of z = x y");
    EXPECT_EQ(t.colour, 0x00FF00u);
    const TextExtent extent = measure_text(canvas.fonts[0].face, canvas.fonts[0].height, t.text);
    ASSERT_GT(extent.width, canvas.fonts[0].height);
    EXPECT_LE(std::abs(2 * t.x + extent.width - (k.bounds.left + k.bounds.right)), 1) << "centred";
    if (k.position == 0) EXPECT_EQ(t.y, k.bounds.top);
    else EXPECT_EQ(t.y + extent.height, k.bounds.bottom);
  }
  c->SetContainerSite(nullptr);
}

TEST(Plot3DFace, NoTitleWhenHiddenOrEmpty) {
  FaceSite site;
  auto c = face_control(site);
  struct Case {
    const char* title;
    int32_t position;
  } cases[] = {{"", 0}, {"", 1}, {"Bowl", 2}};
  for (const Case& k : cases) {
    c->plot().graph_title = k.title;
    c->plot().title_position = k.position;
    FaceCanvas canvas;
    const LWRect bounds{0, 0, 120, 120};
    ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
    EXPECT_TRUE(canvas.texts.empty()) << k.title << " " << k.position;
  }
  c->SetContainerSite(nullptr);
}

// The border frames the bounds in the border colour unless the plot is flat (contour plots and
// vector fields only) or the border is off.
TEST(Plot3DFace, TheBorderIsLeftOutOfAFlatPlot) {
  struct Case {
    ViewAs kind;
    bool show;
    size_t frames;
  } cases[] = {{ViewAs::surface, true, 1}, {ViewAs::contour, true, 0}, {ViewAs::surface, false, 0}};
  for (const Case& k : cases) {
    FaceSite site;
    auto c = face_control(site);
    add_grid(*c, k.kind);
    c->plot().show_border = k.show;
    c->plot().border_colour = 0x123456;
    FaceCanvas canvas;
    const LWRect bounds{10, 20, 90, 100};
    ASSERT_EQ(c->Draw(&canvas, &bounds), S_OK);
    ASSERT_EQ(canvas.frames.size(), k.frames) << static_cast<int>(k.kind) << " " << k.show;
    if (k.frames == 1) EXPECT_EQ(canvas.frames[0], (std::array<int32_t, 4>{10, 20, 90, 0x123456}));
    c->SetContainerSite(nullptr);
  }
}

TEST(Plot3DFace, TheArrowIsShownOverTheWholeFace) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{120, 80}, std::pair{239, 239}}) {
    int32_t cursor = LWCURSOR_NONE;
    EXPECT_EQ(c->GetCursor(x, y, &cursor), S_OK);
    EXPECT_EQ(cursor, LWCURSOR_ARROW);
  }
}

// The container's enabled ambient, read when sited and when it is said to have changed, lets
// the mouse through or not; a value that is not a BOOL changes nothing.
TEST(Plot3DFace, TheEnabledAmbientLetsTheMouseThroughOrNot) {
  constexpr uint32_t kWheel = 0x20A;
  const uintptr_t notch = uintptr_t{120} << 16;
  FaceSite site;
  site.values[kAmbientEnabled] = {VT_BOOL, 0};
  auto c = face_control(site);
  ASSERT_EQ(c->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
  EXPECT_FALSE(c->enabled());
  const double depth = c->plot().view.depth_scale;
  EXPECT_EQ(c->OnWindowMessage(kWheel, notch, 10, 10), S_FALSE);
  EXPECT_EQ(c->plot().view.depth_scale, depth) << "a disabled plot does not zoom";
  site.values[kAmbientEnabled] = {VT_BOOL, 1};
  EXPECT_FALSE(c->enabled()) << "not told yet";
  ASSERT_EQ(c->OnAmbientPropertyChange(kAmbientEnabled), S_OK);
  EXPECT_TRUE(c->enabled());
  EXPECT_EQ(c->OnWindowMessage(kWheel, notch, 10, 10), S_OK);
  EXPECT_NE(c->plot().view.depth_scale, depth);
  site.values[kAmbientEnabled] = {VT_I4, 0};
  ASSERT_EQ(c->OnAmbientPropertyChange(kAmbientEnabled), S_OK);
  EXPECT_TRUE(c->enabled()) << "not a BOOL";
  site.values.clear();
  ASSERT_EQ(c->OnAmbientPropertyChange(kAmbientEnabled), S_OK);
  EXPECT_TRUE(c->enabled()) << "no ambient";
  c->SetContainerSite(nullptr);
}

TEST(Plot3DFace, HiddenThePlotStopsSpinning) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  ASSERT_EQ(c->DoVerb(LWVERB_INPLACEACTIVATE), S_OK);
  c->plot().view.spinning = true;
  std::string spinning;
  ASSERT_EQ(c->GetProperty("Spinning", &spinning), S_OK);
  EXPECT_EQ(spinning, "1");
  ASSERT_EQ(c->DoVerb(LWVERB_HIDE), S_OK);
  ASSERT_EQ(c->GetProperty("Spinning", &spinning), S_OK);
  EXPECT_EQ(spinning, "0");
}

// Text sizes: read from the font file; without one, estimated.
TEST(TextExtent, WidthsFollowTheGlyphsAndTheHeight) {
  EXPECT_EQ(measure_text("Any", 20, "abcd", "/nonexistent/font.ttf"), (TextExtent{40, 23}));
  EXPECT_EQ(measure_text("Any", 20, "\xC3\xA9t\xC3\xA9", "/nonexistent/font.ttf").width, 30) << "characters, not bytes";
  EXPECT_EQ(measure_text("Any", 0, "abcd"), TextExtent{});
  if (!std::filesystem::exists(kFaceSansFile)) TS_SKIP_WITHOUT("the Liberation fonts");
  const TextExtent wide = measure_text({}, 20, "WWWW", kFaceSansFile), narrow = measure_text({}, 20, "iiii", kFaceSansFile);
  EXPECT_GT(wide.width, 2 * narrow.width);
  EXPECT_EQ(wide.height, narrow.height);
  EXPECT_GE(wide.height, 20);
  EXPECT_LE(wide.height, 30);
  const TextExtent twice = measure_text({}, 40, "WWWW", kFaceSansFile);
  EXPECT_NEAR(twice.width, 2 * wide.width, 4);
  EXPECT_EQ(measure_text({}, 20, "", kFaceSansFile).width, 0);
  EXPECT_NEAR(measure_text({}, 20, "\xC3\xA9", kFaceSansFile).width, measure_text({}, 20, "e", kFaceSansFile).width, 1);
}

class TextSettings : public ::testing::Test {
 protected:
  static void put(const char* name, const char* text) {
    ASSERT_TRUE(ts::reg_set_string(HKEY_CURRENT_USER, kPlotSettingsKey, name, text));
  }
  ts::testing::ScopedHome home;
};

TEST_F(TextSettings, MissingSettingsAreWrittenAsTheDefaults) {
  ts::ComPtr<Plot3DControl> c(new Plot3DControl);
  EXPECT_EQ(c->plot().fonts.title_weight, 400);
  EXPECT_EQ(c->plot().title_glyph_scale, 2.0);
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kPlotSettingsKey, "Font3DWeight"), "400");
  EXPECT_EQ(ts::reg_get_string(HKEY_CURRENT_USER, kPlotSettingsKey, "Font3DScale"), "2.00");
}

// The number at the start of each text (its first 10 characters); not a number or out of range:
// the default.
TEST_F(TextSettings, TheLeadingNumbersInRangeAreTaken) {
  struct Case {
    const char* weight;
    const char* scale;
    PlotTextSettings expected;
  } cases[] = {
      {"700", "1.5", {700, 1.5}},
      {"  300 bold", "3.25x", {300, 3.25}},
      {"00000000075", "2.000000001", {7, 2.0}},  // cut to 10 characters
      {"abc", "nan", {400, 2.0}},
      {"0", "0", {400, 2.0}},
      {"1001", "-1", {400, 2.0}},
      {"", "101", {400, 2.0}},
      {"1", "100", {1, 100.0}},
  };
  for (const Case& k : cases) {
    put("Font3DWeight", k.weight);
    put("Font3DScale", k.scale);
    EXPECT_EQ(read_plot_text_settings(), k.expected) << k.weight << " " << k.scale;
  }
  ASSERT_TRUE(write_plot_setting("Font3DWeight", 700));
  EXPECT_EQ(read_plot_text_settings().weight, 400) << "a number value is not a text";
}

// The settings reach the scene: the title weight and a larger scale drawing the axis titles
// taller (more pixels in the axes' colour).
TEST_F(TextSettings, TheScaleSizesTheAxisTitles) {
  if (!std::filesystem::exists(kFaceSansFile)) TS_SKIP_WITHOUT("the Liberation fonts");
  auto draw = [&](const char* scale) {
    put("Font3DWeight", "700");
    put("Font3DScale", scale);
    FaceSite site;
    auto c = face_control(site);
    add_grid(*c, ViewAs::surface);
    EXPECT_EQ(c->plot().scene_settings().fonts.title_weight, 700);
    c->plot().lighting = false;
    for (int axis = 1; axis <= 3; ++axis) {
      c->plot().box[axis][10] = BoxValue{3, 0x0000FF, {}};  // AxisColor
      c->plot().box[axis][2] = BoxValue{8, 0, "Axis"};       // Label
      c->plot().box[axis][6] = BoxValue{11, 1, {}};          // ShowLabel
      c->plot().box[axis][1] = BoxValue{11, 0, {}};          // Numbered: no numbers
    }
    RgbaImage image;
    SceneSettings settings = c->plot().scene_settings();
    EXPECT_TRUE(render_scene(c->plot().models, c->plot().model_count, c->plot().view, settings, 300, 300, image));
    c->SetContainerSite(nullptr);
    int red = 0;
    for (size_t p = 0; p + 3 < image.pixels.size(); p += 4)
      red += image.pixels[p] > 160 && image.pixels[p + 1] < 100 && image.pixels[p + 2] < 100;
    return red;
  };
  const int small = draw("1.0"), large = draw("4.0");
  EXPECT_GT(large, small * 3 / 2) << "scale 1: " << small << ", scale 4: " << large;
}

}  // namespace
}  // namespace plot3d
