// The form controls' stock Font (by name, on the font page, stored) and their faces drawn at
// another size than their own: positions and font heights mapped onto the rectangle.
#include <gtest/gtest.h>

#include "compbase/prop_exchange.h"
#include "form_fixture.h"
#include "formcontrols/combo_box.h"
#include "formcontrols/form_pages.h"
#include "formcontrols/list_box.h"
#include "formcontrols/slider.h"
#include "formcontrols/text_box.h"

namespace {

using namespace forms;

std::string font_property(MyControl& c, const char* name) {
  std::string value = "<none>";
  c.GetProperty(name, &value);
  return value;
}

TEST(FormFont, TheFontIsSetByNameWithinItsLimits) {
  Held<CTextBoxCtrl> box;
  EXPECT_FALSE(box->has_font());
  struct Case {
    const char* name;
    const char* value;
    bool taken;
  };
  const Case cases[] = {
      {"FontName", "DejaVu Sans", true},
      {"FontSize", "12", true},
      {"FontBold", "1", true},
      {"FontItalic", "1", true},
      {"FontUnderline", "0", true},
      {"FontStrikethrough", "1", true},
      {"FontSize", "0", false},
      {"FontSize", "1639", false},
      {"FontSize", "12pt", false},
      {"FontBold", "yes", false},
      {"FontName", "A font name longer than thirty-one characters", false},
  };
  for (const Case& c : cases) EXPECT_EQ(box->SetProperty(c.name, c.value) == S_OK, c.taken) << c.name << "=" << c.value;
  EXPECT_EQ(box->font(), (FormFont{"DejaVu Sans", 12, true, true, false, true}));
  EXPECT_EQ(font_property(*box, "FontSize"), "12");
  EXPECT_EQ(font_property(*box, "FontName"), "DejaVu Sans");
  // 12 points on a 96-dpi screen: 16 pixels high, 8 wide.
  EXPECT_EQ(box->text_height(), 16);
  EXPECT_EQ(box->char_width(), 8);
  // Scripts reach the same font through the members.
  EXPECT_EQ(form_put(*box, "fontsize", 9), S_OK);
  EXPECT_EQ(form_put(*box, "FontName", 0, "Serif"), S_OK);
  EXPECT_EQ(form_put(*box, "FontSize", 0), E_INVALIDARG);
  EXPECT_EQ(form_get(*box, "FontSize").number, 9);
  EXPECT_EQ(form_get(*box, "FontName").text, "Serif");
  EXPECT_EQ(form_get(*box, "FontBold").number, 1);
  // The slider has no Font.
  Held<CSliderCtlCtrl> slider;
  int32_t id = 0;
  EXPECT_FALSE(slider->FindMember("FontName", id));
  EXPECT_NE(slider->SetProperty("FontName", "DejaVu Sans"), S_OK);
  EXPECT_EQ(font_property(*slider, "FontName"), "<none>");
}

TEST(FormFont, TheFontIsStoredAndAStoredFontOutOfReasonIsDropped) {
  Held<CListBoxCtrl> list;
  ASSERT_EQ(list->SetProperty("FontName", "Serif"), S_OK);
  ASSERT_EQ(list->SetProperty("FontSize", "9"), S_OK);
  ASSERT_EQ(list->SetProperty("FontItalic", "1"), S_OK);
  Held<CListBoxCtrl> again;
  ASSERT_EQ(form_load(*again, form_save(*list)), S_OK);
  EXPECT_EQ(again->font(), (FormFont{"Serif", 9, false, true, false, false}));

  // A stored size no font has.
  CPropExchange save(false, kFormExchangeVersion);
  std::string name = "Serif";
  int32_t huge = 100000;
  save.PX_String("FontName", name);
  save.PX_Long("FontSize", huge);
  CPropExchange damaged(true);
  ASSERT_TRUE(CPropExchange::Load(save.Save(), damaged));
  Held<CListBoxCtrl> third;
  third->DoPropExchange(damaged);
  EXPECT_FALSE(third->has_font());
}

TEST(FormFont, TheFontPageEditsTheFontOfTheControlsThatHaveOne) {
  const auto page = make_font_page();
  std::vector<std::string> names;
  for (const LWPageField& f : page->info().fields) names.push_back(f.property);
  EXPECT_EQ(names, (std::vector<std::string>{"FontName", "FontSize", "FontBold", "FontItalic", "FontUnderline",
                                             "FontStrikethrough"}));
  const auto titles = [](MyControl& c) {
    std::vector<std::string> out;
    c.AddPages(
        [](const LWPageInfo& info, void* data) {
          static_cast<std::vector<std::string>*>(data)->push_back(info.title);
          return true;
        },
        &out);
    return out;
  };
  Held<CTextBoxCtrl> box;
  Held<CComboBoxCtrl> combo;
  Held<CSliderCtlCtrl> slider;
  EXPECT_EQ(titles(*box).back(), "Font");
  EXPECT_EQ(titles(*combo).back(), "Font");
  EXPECT_NE(titles(*slider).back(), "Font");
}

TEST(FormFont, AFaceDrawnAtHalfItsSizeIsScaled) {
  // Without a window the combo box draws its design image; its own size is 140 x 96.
  Held<CComboBoxCtrl> combo(false);
  ASSERT_EQ(combo->SetProperty("Text", "abcd"), S_OK);
  RecordingCanvas own, half;
  const LWRect whole{0, 0, 140, 96}, small{10, 20, 80, 68};
  ASSERT_EQ(combo->Draw(&own, &whole), S_OK);
  ASSERT_EQ(combo->Draw(&half, &small), S_OK);
  ASSERT_EQ(own.texts().size(), 1u);
  ASSERT_EQ(half.texts().size(), 1u);
  // The same picture, every position halved and moved to the rectangle.
  ASSERT_EQ(own.ops.size(), half.ops.size());
  EXPECT_EQ(half.ops.front().r.left, 10);
  EXPECT_EQ(half.ops.front().r.right, 80);
  EXPECT_EQ(half.ops.front().r.bottom, 68);
  EXPECT_EQ(half.texts()[0].r.left, 10 + own.texts()[0].r.left / 2);
  EXPECT_EQ(half.texts()[0].r.top, 20 + own.texts()[0].r.top / 2);
  // The system dialog font, 14 pixels on the face, is 7 on the half.
  ASSERT_EQ(own.fonts.size(), 1u);
  ASSERT_EQ(half.fonts.size(), 1u);
  EXPECT_EQ(own.fonts[0].height, 14);
  EXPECT_EQ(half.fonts[0].height, 7);
}

TEST(FormFont, ATextBoxDrawsItsLinesInItsFont) {
  Held<CTextBoxCtrl> box;
  ASSERT_EQ(form_put(*box, "Multiline", 1), S_OK);
  ASSERT_EQ(box->SetProperty("Text", "one\ntwo"), S_OK);
  ASSERT_EQ(box->SetProperty("FontName", "DejaVu Sans"), S_OK);
  ASSERT_EQ(box->SetProperty("FontSize", "18"), S_OK);  // 24 pixels
  LWSize size{160, 60};
  ASSERT_EQ(box->SetExtent(&size), S_OK);
  RecordingCanvas canvas;
  const LWRect r{0, 0, 160, 60};
  ASSERT_EQ(box->Draw(&canvas, &r), S_OK);
  ASSERT_EQ(canvas.fonts.size(), 1u);
  EXPECT_EQ(canvas.fonts[0], (LWFont{"DejaVu Sans", 24, false, false, false, false}));
  const auto lines = canvas.texts();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].r.top - lines[0].r.top, 24);
  // Printed at twice the size: the same lines, the font twice as high.
  RecordingCanvas printed;
  const LWRect twice{0, 0, 320, 120};
  ASSERT_EQ(box->Draw(&printed, &twice), S_OK);
  ASSERT_EQ(printed.fonts.size(), 1u);
  EXPECT_EQ(printed.fonts[0].height, 48);
  ASSERT_EQ(printed.texts().size(), 2u);
  EXPECT_EQ(printed.texts()[1].r.top - printed.texts()[0].r.top, 48);
}

}  // namespace
