// A plot's fonts taken from its container's ambient font objects.
#include "plot3d/ambient_fonts.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/com_object.h"

namespace plot3d {
namespace {

// A container giving the font objects and colours it was told to (by dispatch id).
class FontContainer final : public ts::ComObject<FontContainer, IAmbientProperties> {
 public:
  std::map<DISPID, ts::ComPtr<IDispatch>> fonts;
  std::map<DISPID, int32_t> colours;
  HRESULT GetAmbientProperty(DISPID id, VARIANT* value) override {
    if (const auto c = colours.find(id); c != colours.end()) {
      value->vt = VT_I4;
      value->lVal = c->second;
      return S_OK;
    }
    const auto it = fonts.find(id);
    if (it == fonts.end()) return DISP_E_MEMBERNOTFOUND;
    value->vt = VT_DISPATCH;
    value->pdispVal = it->second.Get();
    value->pdispVal->AddRef();
    return S_OK;
  }
};

// A font object whose Size is text, as a careless container might give it.
class TextSizeFont final : public ts::ComObject<TextSizeFont, ts::DispatchImpl<TextSizeFont>> {
 public:
  static const ts::DispatchTable<TextSizeFont>& dispatch_table() {
    static const ts::DispatchTable<TextSizeFont> table{
        {"Name", kFontName, DISPATCH_PROPERTYGET, 0, 0,
         [](TextSizeFont&, ts::DispatchCall& call) {
           call.set_result(ts::Variant("Arial"));
           return S_OK;
         }},
        {"Size", kFontSize, DISPATCH_PROPERTYGET, 0, 0,
         [](TextSizeFont&, ts::DispatchCall& call) {
           call.set_result(ts::Variant("twelve"));
           return S_OK;
         }},
    };
    return table;
  }
};

TEST(AmbientFonts, AFontObjectGivesItsNameAndSize) {
  const auto font = make_font_object("Liberation Sans", 125000);
  std::string name;
  int64_t size = 0;
  ASSERT_TRUE(font_object_name(font.Get(), name));
  ASSERT_TRUE(font_object_size(font.Get(), size));
  EXPECT_EQ(name, "Liberation Sans");
  EXPECT_EQ(size, 125000);
  EXPECT_FALSE(font_object_name(nullptr, name));
  const ts::ComPtr<IDispatch> odd(new TextSizeFont);
  EXPECT_FALSE(font_object_size(odd.Get(), size)) << "a size that is no number";
}

TEST(AmbientFonts, NumbersFromTheConstantsFontAndTitlesFromTheAmbientFont) {
  struct Case {
    const char* name;
    std::optional<std::pair<const char*, int64_t>> ambient, constants;
    AmbientFontChoice expected;
    bool changed;
  } cases[] = {
      {"none", std::nullopt, std::nullopt, {}, false},
      {"both", {{"Arial", 120000}}, {{"Courier", 90000}}, {"Courier", 9, "Arial", 12}, true},
      {"ambient only: numbers copy it", {{"Arial", 120000}}, std::nullopt, {"Arial", 12, "Arial", 12}, true},
      {"constants only", std::nullopt, {{"Courier", 90000}}, {"Courier", 9, "Times New Roman", 10}, true},
      {"sizes round to whole points", {{"Arial", 104999}}, {{"Courier", 85000}}, {"Courier", 9, "Arial", 10}, true},
      {"the defaults again", {{"Times New Roman", 100000}}, {{"Times New Roman", 80000}}, {}, false},
      {"no size: the font is not taken", {{"Arial", 0}}, {{"Courier", 4000}}, {}, false},
      {"no face", {{"", 120000}}, std::nullopt, {}, false},
      {"huge", {{"Arial", int64_t{1} << 50}}, std::nullopt, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ts::ComPtr<FontContainer> container(new FontContainer);
    if (c.ambient) container->fonts[kAmbientFont] = make_font_object(c.ambient->first, c.ambient->second);
    if (c.constants)
      container->fonts[kAmbientConstantsFont] = make_font_object(c.constants->first, c.constants->second);
    AmbientFontChoice fonts;
    EXPECT_EQ(take_ambient_fonts(*container.Get(), fonts), c.changed);
    EXPECT_EQ(fonts.number_face, c.expected.number_face);
    EXPECT_EQ(fonts.number_points, c.expected.number_points);
    EXPECT_EQ(fonts.text_face, c.expected.text_face);
    EXPECT_EQ(fonts.text_points, c.expected.text_points);
  }
}

TEST(AmbientFonts, LongFacesAreCutToThirtyOneBytes) {
  const ts::ComPtr<FontContainer> container(new FontContainer);
  container->fonts[kAmbientFont] = make_font_object(std::string(40, 'F'), 100000);
  AmbientFontChoice fonts;
  take_ambient_fonts(*container.Get(), fonts);
  EXPECT_EQ(fonts.text_face, std::string(31, 'F'));
  // A character across the cut is left out whole.
  container->fonts[kAmbientFont] = make_font_object(std::string(30, 'F') + "\xC3\xA9", 100000);
  take_ambient_fonts(*container.Get(), fonts);
  EXPECT_EQ(fonts.text_face, std::string(30, 'F'));
}

TEST(AmbientColours, FontColoursElseTheForegroundColour) {
  constexpr int32_t kPaletteRed = 0x020000FF, kBlue = 0xFF0000, kSystemText = static_cast<int32_t>(0x80000008u);
  struct Case {
    const char* name;
    std::map<DISPID, int32_t> given;
    uint32_t constants, variables;
    bool changed;
  } cases[] = {
      {"none", {}, 7, 9, false},
      {"the fonts' colours", {{kAmbientConstantsFontColor, kPaletteRed}, {kAmbientVariablesFontColor, kBlue}}, 0xFF,
       0xFF0000, true},
      {"the foreground for both", {{kAmbientForeColor, kBlue}}, 0xFF0000, 0xFF0000, true},
      {"constants given, variables from the foreground",
       {{kAmbientForeColor, 0x00FF00}, {kAmbientConstantsFontColor, kPaletteRed}}, 0xFF, 0x00FF00, true},
      {"a system colour is not taken", {{kAmbientForeColor, kSystemText}}, 7, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ts::ComPtr<FontContainer> container(new FontContainer);
    container->colours = c.given;
    AmbientColourChoice colours{7, 9};
    EXPECT_EQ(take_ambient_colours(*container.Get(), colours), c.changed);
    EXPECT_EQ(colours.constants, c.constants);
    EXPECT_EQ(colours.variables, c.variables);
  }
}

}  // namespace
}  // namespace plot3d
