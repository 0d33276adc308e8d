#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetdialogs/paragraph_model.h"

namespace paragraph_model_test {

enum Unit { inches = 0, centimetres = 1, points = 2, picas = 3 };
constexpr int kPpi = 96;

ParagraphModel model_in(int unit, const ParPropDefault& props = ParPropDefault()) {
  return ParagraphModel(props, unit, ParagraphModel::kDefaultMaxTwips, kPpi);
}

TEST(ParagraphModel, WritesMeasuresWithUpToTwoDecimals) {
  struct Case {
    int unit;
    int32_t twips;
    std::string text;
  };
  const Case cases[] = {
      {inches, 720, "0.5"}, {inches, 1440, "1"},       {inches, 1000, "0.69"}, {centimetres, 1000, "1.76"},
      {inches, 0, "0"},     {points, 30, "1.5"},       {picas, 480, "2"},      {inches, 12240, "8.5"},
      {inches, 1433, "1"},  {centimetres, 568, "1"},
  };
  for (const Case& c : cases) EXPECT_EQ(model_in(c.unit).format_measure(c.twips), c.text) << c.twips << " in unit " << c.unit;
}

TEST(ParagraphModel, ReadsNumbersInTheDocumentUnitOrANamedUnit) {
  struct Case {
    int unit;
    std::string text;
    std::optional<int32_t> twips;
  };
  const Case cases[] = {
      {inches, "1", 1440},
      {inches, " 0.5", 720},
      {inches, "2.54 cm", 1443},  // 2.54 x 568, rounded
      {inches, "2.54CM", 1443},
      {inches, "2.54  cm  ", 1443},
      {centimetres, "1", 568},
      {centimetres, "1 in", 1440},
      {inches, "36 pt", 720},
      {inches, "3 pi", 720},
      {inches, "-1", -1440},
      {inches, "", std::nullopt},
      {inches, "2 miles", std::nullopt},
      {inches, "abc", std::nullopt},
      {inches, "in", 0},  // no number reads as 0
  };
  for (const Case& c : cases) EXPECT_EQ(model_in(c.unit).parse_measure(c.text), c.twips) << "'" << c.text << "'";
}

TEST(ParagraphModel, UnsetValuesShowAsZeroAndOkWritesRealValues) {
  ParagraphModel m = model_in(inches);
  EXPECT_EQ(m.text[ParagraphModel::left_field], "0");
  EXPECT_EQ(m.text[ParagraphModel::right_field], "0");
  EXPECT_EQ(m.text[ParagraphModel::first_line_field], "") << "no amount while the kind is none";
  EXPECT_EQ(m.kind(), ParagraphModel::no_first_line);
  EXPECT_EQ(m.alignment, 0);
  EXPECT_EQ(m.bullets, 0);

  ParPropDefault out;
  ASSERT_FALSE(m.ok(out));
  EXPECT_EQ(out.get_left(), 0);
  EXPECT_EQ(out.get_right(), 0);
  EXPECT_EQ(out.get_spec(), 0);
  EXPECT_EQ(out.get_specBy(), 0);
  EXPECT_EQ(out.get_just(), 0);
  EXPECT_EQ(out.get_bullet(), 0);
  EXPECT_EQ(out.get_tabs().count(), 0);
  EXPECT_TRUE(out.get_tabs().modified()) << "an empty list still overrides the based-on stops";
}

TEST(ParagraphModel, ConvertsPixelsToTheFieldsAndBack) {
  tArray<int> stops;
  stops.insert_sorted(48);
  stops.insert_sorted(144);
  const ParPropDefault props(96, 48, 2, 24, 2, &stops, 1, nullptr);
  ParagraphModel m = model_in(inches, props);
  EXPECT_EQ(m.text[ParagraphModel::left_field], "1");
  EXPECT_EQ(m.text[ParagraphModel::right_field], "0.5");
  EXPECT_EQ(m.text[ParagraphModel::first_line_field], "0.25");
  EXPECT_EQ(m.kind(), ParagraphModel::hanging);
  EXPECT_EQ(m.alignment, 2);
  EXPECT_EQ(m.bullets, 1);
  const TabsDialogModel tabs = m.tabs();
  ASSERT_EQ(tabs.format.tab_count, 2);
  EXPECT_EQ(tabs.format.tabs[0], 720);
  EXPECT_EQ(tabs.format.tabs[1], 2160);
  EXPECT_FALSE(tabs.document_default);

  m.text[ParagraphModel::left_field] = "2.54 cm";  // shown as 1 inch again
  ParPropDefault out;
  ASSERT_FALSE(m.ok(out));
  EXPECT_EQ(m.twips(ParagraphModel::left_field), 1440);
  EXPECT_EQ(out.get_left(), 96);
  EXPECT_EQ(out.get_right(), 48);
  EXPECT_EQ(out.get_spec(), 2);
  EXPECT_EQ(out.get_specBy(), 24);
  ASSERT_EQ(out.get_tabs().count(), 2);
  EXPECT_EQ(out.get_tabs().at(1), 144);
}

TEST(ParagraphModel, RefusesUnreadableAndOutOfRangeFieldsAndKeepsTheValues) {
  ParPropDefault out;
  out.set_left(5);
  {
    ParagraphModel m = model_in(inches);
    m.text[ParagraphModel::left_field] = "9";
    const auto refused = m.ok(out);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Type a position between 0 and 8.5.");
    EXPECT_EQ(refused->icon, ParagraphModel::Icon::warning);
    EXPECT_EQ(refused->field, ParagraphModel::left_field);
    EXPECT_EQ(out.get_left(), 5) << "nothing written while refused";
  }
  {
    ParagraphModel m = model_in(inches);
    m.text[ParagraphModel::right_field] = "1 furlong";
    const auto refused = m.ok(out);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->icon, ParagraphModel::Icon::information);
    EXPECT_EQ(refused->field, ParagraphModel::right_field);
    EXPECT_NE(refused->message.find("not recognized"), std::string::npos);
  }
  {
    ParagraphModel m = model_in(inches);
    m.text[ParagraphModel::left_field] = "-0.5";
    ASSERT_TRUE(m.ok(out));
  }
  {
    // A region 192 pixels wide allows 2 inches.
    ParagraphModel m(ParPropDefault(), inches, ParagraphModel::region_limit(192, kPpi), kPpi);
    EXPECT_EQ(m.max_twips(), 2880);
    m.text[ParagraphModel::left_field] = "2";
    EXPECT_FALSE(m.ok(out));
    m.text[ParagraphModel::left_field] = "2.01";
    EXPECT_TRUE(m.ok(out));
  }
}

TEST(ParagraphModel, FirstLineKindKeepsTheAmountTypedBefore) {
  ParagraphModel m = model_in(inches);
  m.choose_kind(ParagraphModel::first_line);
  EXPECT_EQ(m.text[ParagraphModel::first_line_field], "0.5") << "half an inch at first";
  m.text[ParagraphModel::first_line_field] = "0.75";
  m.choose_kind(ParagraphModel::no_first_line);
  EXPECT_EQ(m.text[ParagraphModel::first_line_field], "");
  EXPECT_EQ(m.twips(ParagraphModel::first_line_field), 0);
  m.choose_kind(ParagraphModel::hanging);
  EXPECT_EQ(m.text[ParagraphModel::first_line_field], "0.75");
  ParPropDefault out;
  ASSERT_FALSE(m.ok(out));
  EXPECT_EQ(out.get_spec(), 2);
  EXPECT_EQ(out.get_specBy(), 72);
}

TEST(ParagraphModel, TypingAnAmountWithoutAKindMakesAFirstLineIndent) {
  ParagraphModel m = model_in(inches);
  m.first_line_typed("0");
  EXPECT_EQ(m.kind(), ParagraphModel::no_first_line);
  m.first_line_typed("0.3");
  EXPECT_EQ(m.kind(), ParagraphModel::first_line);
  m.first_line_typed("nonsense");  // quiet: no refusal, the kind stays
  EXPECT_EQ(m.kind(), ParagraphModel::first_line);
}

TEST(ParagraphModel, TabStopsFromTheTabsDialogAreTakenOver) {
  tArray<int> stops;
  stops.insert_sorted(96);
  ParagraphModel m = model_in(centimetres, ParPropDefault(-1, -1, -1, -1, -1, &stops, -1, nullptr));
  TabsDialogModel tabs = m.tabs();
  EXPECT_EQ(tabs.ruler_units, centimetres);
  tabs.format.tab_count = 0;  // all deleted
  m.take_tabs(tabs);
  ParPropDefault out;
  ASSERT_FALSE(m.ok(out));
  EXPECT_EQ(out.get_tabs().count(), 0);
  EXPECT_TRUE(out.get_tabs().modified());
}

TEST(ParagraphModel, KeepsAtMost32TabStops) {
  tArray<int> stops;
  for (int i = 1; i <= 40; ++i) stops.insert_sorted(i * 10);
  ParagraphModel m = model_in(inches, ParPropDefault(-1, -1, -1, -1, -1, &stops, -1, nullptr));
  EXPECT_EQ(m.tab_count(), 32);
}

TEST(SettingsValueText, ConvertsIntegersAndStrings) {
  std::string text;
  EXPECT_EQ(profile_format_int(text, -5), 1);
  EXPECT_EQ(text, "-5");
  int value = 0;
  EXPECT_EQ(profile_parse_int(value, "42abc"), 1);
  EXPECT_EQ(value, 42);
  profile_parse_int(value, "x");
  EXPECT_EQ(value, 0);
  EXPECT_EQ(profile_copy_string(text, "a b"), 1);
  EXPECT_EQ(text, "a b");
}

}  // namespace paragraph_model_test
