#include <gtest/gtest.h>

#include <memory>

#include "display/font_styles.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/colour_font_choice.h"
#include "sheetdialogs/math_styles_model.h"

namespace {

class MathStyles : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = std::make_unique<docDocument>(true, &framework);
    doc->set_equation_color(tsryRGBcolor(0, 0, 0));
    doc->document_changed(0);
  }
  const font_style& held(int id) const { return doc->font_styles()[id]; }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;
};

TEST_F(MathStyles, LoadsTheNineStylesAndOnlyUserStylesCanBeRenamed) {
  doc->font_styles().set_style_name(5, "Heading");
  MathStylesModel m(*doc);
  EXPECT_EQ(m.position(), 0);  // no name under the cursor: the variables style
  EXPECT_EQ(m.style(3).name, "Heading");
  EXPECT_EQ(m.style(3).family, held(5).face);
  EXPECT_EQ(MathStylesModel::position_of(10), 8);
  EXPECT_EQ(MathStylesModel::position_of(FONT_GREEK), -1);

  const std::string variables = held(0).name;
  for (int p : {0, 1}) {
    m.select(p);
    EXPECT_FALSE(m.name_editable());
    EXPECT_EQ(m.edit_name("Other"), held(MathStylesModel::kStyleNumbers[p]).name);
  }
  m.select(2);
  EXPECT_TRUE(m.name_editable());
  EXPECT_EQ(m.edit_name(std::string(50, 'n')), std::string(39, 'n'));
  EXPECT_EQ(m.ok(), "");
  EXPECT_EQ(held(0).name, variables);
  EXPECT_EQ(held(4).name, std::string(39, 'n'));
}

TEST_F(MathStyles, RenamedStyleKeepsItsBlanks) {
  MathStylesModel m(*doc);
  m.select(8);
  m.edit_name("My own style");
  EXPECT_EQ(m.ok(), "");
  EXPECT_EQ(held(10).name, "My own style");
}

TEST_F(MathStyles, BlankNameRefusesOkAndSelectsThatStyle) {
  const std::string before = held(6).name;
  MathStylesModel m(*doc);
  m.select(4);
  EXPECT_EQ(m.edit_name(""), "");
  EXPECT_EQ(m.style(4).name, " ");
  m.select(0);
  EXPECT_EQ(m.ok(), "TagsBlank");
  EXPECT_EQ(m.position(), 4);
  EXPECT_EQ(held(6).name, before);
  EXPECT_FALSE(doc->is_changed());
}

TEST_F(MathStyles, OkWithoutChangesDefinesNothing) {
  MathStylesModel m(*doc);
  const tsryRGBcolor colour = doc->get_equation_color();
  EXPECT_EQ(m.ok(), "");
  EXPECT_FALSE(doc->is_changed());  // a name line would mark the worksheet changed
  EXPECT_EQ(doc->get_equation_color(), colour);
}

TEST_F(MathStyles, FontChoiceIsDefinedOnOk) {
  MathStylesModel m(*doc);
  m.select(2);  // style 4
  MathStyleFont f = m.font();
  EXPECT_EQ(f.colour, rgb_value(0, 0, 0));  // no colour of its own: the equation colour
  f.family = "Courier (S)";
  f.points = 17;
  f.weight = 700;
  f.italic = true;
  f.colour_changed = true;
  f.colour = rgb_value(0, 128, 0);
  m.set_font(f);
  EXPECT_TRUE(doc->is_changed());
  const int id = m.style(2).colour_id;
  EXPECT_GT(id, 0);
  EXPECT_EQ(m.ok(), "");
  EXPECT_STREQ(held(4).face, "Courier");
  EXPECT_EQ(held(4).points, 17);
  EXPECT_EQ(held(4).bold, 1);
  EXPECT_EQ(held(4).italic, 1);
  EXPECT_EQ(held(4).underline, 0);
  EXPECT_EQ(held(4).color_id, id);

  MathStylesModel again(*doc);
  again.select(2);
  EXPECT_EQ(again.font().colour, rgb_value(0, 128, 0));
}

TEST_F(MathStyles, EquationColourInTheFontDialogStoresNoColour) {
  doc->set_equation_color(tsryRGBcolor(0, 0, 128));
  MathStylesModel m(*doc);
  m.select(3);
  MathStyleFont f = m.font();
  f.colour_changed = true;
  f.colour = rgb_value(0, 0, 128);
  m.set_font(f);
  EXPECT_EQ(m.style(3).colour_id, -1);
}

TEST_F(MathStyles, ChosenEquationColourIsSetOnOk) {
  MathStylesModel m(*doc);
  EXPECT_EQ(standard_colour_index(m.start_colour()), 0);
  m.choose_equation_colour(standard_colour_at(9));
  EXPECT_EQ(m.ok(), "");
  EXPECT_EQ(doc->get_equation_color(), tsryRGBcolor(255, 0, 0));
}

}  // namespace
