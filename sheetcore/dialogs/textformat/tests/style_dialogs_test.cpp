// The Text Styles dialog and the style definition dialog over a document with a current text
// region typed on the fixed-metrics context.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetdialogs/paragraph_model.h"
#include "sheetdialogs/style_definition_model.h"
#include "sheetdialogs/style_list_model.h"
#include "sheetdialogs/text_font_model.h"
#include "text_fixture.h"
#include "textdata/text_style.h"

namespace style_dialogs_test {

class StyleDialogs : public TextEditing {
 protected:
  // A style on `base` that sets bold as given (-1: nothing of its own).
  TextStyle* add(const std::string& name, TextStyle* base, int bold = -1) {
    DocChrPropDefault chr(doc.get(), 0, 0, 0, bold, -1, -1, -1, -1, 0);
    ParPropDefault par;
    auto* style = new TextStyle(doc.get(), name, base, &chr, &par);
    doc->text_state().AddStyle(style);
    return style;
  }
  TextStyle* normal() { return doc->text_state().GetNormalStyle(); }
  static int index_of(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(StyleDialogs, BasedOnListLeavesOutTheStyleAndEveryStyleBasedOnIt) {
  TextStyle* a = add("A", normal());
  TextStyle* b = add("B", a);
  add("C", b);
  add("D", normal());
  StyleDefinitionModel modify_a(*doc, a);
  EXPECT_EQ(modify_a.based_on_names(), (std::vector<std::string>{"(no style)", "Normal", "D"}));
  EXPECT_EQ(modify_a.name(), "A");
  EXPECT_FALSE(modify_a.name_enabled());
  EXPECT_EQ(modify_a.based_on_name(), "Normal");
  EXPECT_FALSE(modify_a.modified());

  StyleDefinitionModel fresh(*doc, nullptr);
  EXPECT_EQ(fresh.based_on_names().size(), 6u) << "no style, Normal, A to D";
  EXPECT_EQ(fresh.based_on(), normal()) << "a new style starts on Normal";
  EXPECT_FALSE(fresh.ok_enabled()) << "no name yet";
  fresh.set_name("  E  ");
  EXPECT_EQ(fresh.name(), "E");
  EXPECT_TRUE(fresh.ok_enabled());
  fresh.set_name("   ");
  EXPECT_FALSE(fresh.ok_enabled());
}

TEST_F(StyleDialogs, WithoutABaseOkNeedsAnOwnFont) {
  StyleDefinitionModel m(*doc, nullptr);
  m.set_name("Plain");
  m.choose_based_on("(no style)");
  EXPECT_EQ(m.based_on(), nullptr);
  EXPECT_EQ(m.based_on_name(), "");
  EXPECT_FALSE(m.ok_enabled());
  ASSERT_TRUE(m.edit_font([](TextFontModel& f) {
    EXPECT_EQ(f.choice.face, "Arial") << "the Normal style's family to start from";
    return true;
  }));
  EXPECT_NE(m.own_chr[0], 0) << "a family that came from Normal becomes the style's own";
  EXPECT_NE(m.own_chr[1], 0);
  EXPECT_TRUE(m.ok_enabled());
}

TEST_F(StyleDialogs, DescriptionNamesWhatTheStyleChanges) {
  struct Case {
    const char* what;
    bool based;
    int bold;
    int script;
    std::string description;
  };
  const Case cases[] = {
      {"bold off over a bold style", true, 0, -1, "Heavy + Bold off"},
      {"bold as the base has it", true, 1, -1, "Heavy + "},
      {"subscript over a base", true, -1, 1, "Heavy + Subscripted"},
      {"bold off without a base", false, 0, -1, ""},
      {"bold on without a base", false, 1, 0, "Bold"},
  };
  add("Heavy", normal(), 1);
  for (const Case& c : cases) {
    StyleDefinitionModel m(*doc, nullptr);
    if (!c.based) m.choose_based_on("(no style)");
    m.own_chr[3] = c.bold;
    m.own_chr[7] = c.script;
    m.choose_based_on(c.based ? "Heavy" : "(no style)");  // describes again
    EXPECT_EQ(m.description(), c.description) << c.what;
  }
}

TEST_F(StyleDialogs, ParagraphValuesThatDifferBecomeOwnAndAreDescribed) {
  StyleDefinitionModel m(*doc, nullptr);
  m.set_name("Indented");
  ASSERT_TRUE(m.edit_paragraph([](ParagraphModel& p) {
    p.text[ParagraphModel::left_field] = "0.5";
    p.alignment = 2;
    return true;
  }));
  EXPECT_EQ(m.own_par.get_left(), 48);
  EXPECT_EQ(m.own_par.get_just(), 2);
  EXPECT_EQ(m.own_par.get_right(), -1) << "unchanged values stay open";
  EXPECT_EQ(m.description(), "Normal + Left indent 0.50\" , Center aligned");
}

TEST_F(StyleDialogs, NewStyleWithATakenNameIsRefused) {
  add("A", normal());
  StyleDefinitionModel m(*doc, nullptr);
  m.set_name("A");
  const auto refused = m.ok();
  ASSERT_TRUE(refused);
  EXPECT_EQ(*refused, "A style of this name exists already. Choose another name.");
  m.set_name("B");
  EXPECT_FALSE(m.ok());
}

TEST_F(StyleDialogs, StyleListButtonsFollowTheSelection) {
  add("A", normal());
  StyleListModel list(doc.get());
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Normal", "A"}));
  EXPECT_TRUE(list.text_current());
  EXPECT_EQ(list.selected(), 0) << "the style at the text cursor";
  EXPECT_TRUE(list.modify_is_default());
  EXPECT_TRUE(list.apply_enabled());
  EXPECT_FALSE(list.delete_enabled()) << "Normal is never deleted";
  EXPECT_FALSE(list.remove());
  list.select(1);
  EXPECT_TRUE(list.delete_enabled());
  EXPECT_TRUE(list.remove());
  EXPECT_EQ(list.names(), (std::vector<std::string>{"Normal"}));
  EXPECT_EQ(list.selected(), -1);
  EXPECT_FALSE(list.modify_enabled());
  EXPECT_TRUE(doc->is_changed());

  StyleListModel none(nullptr);
  EXPECT_TRUE(none.names().empty());
  EXPECT_FALSE(none.apply());
  EXPECT_FALSE(none.create([](StyleDefinitionModel&) { return true; }));
}

TEST_F(StyleDialogs, NewAddsTheDefinedStyleAndApplySetsItOnTheText) {
  type("abc");
  StyleListModel list(doc.get());
  ASSERT_TRUE(list.create([](StyleDefinitionModel& d) {
    d.set_name("Strong");
    d.own_chr[3] = 1;
    return true;
  }));
  const int at = index_of(list.names(), "Strong");
  ASSERT_GT(at, 0);
  TextStyle* strong = doc->text_state().GetStyle("Strong", nullptr);
  ASSERT_NE(strong, nullptr);
  EXPECT_EQ(strong->get_base(), normal());
  EXPECT_EQ(strong->get_bold(), 1);
  list.select(at);
  EXPECT_TRUE(list.apply());
  TextStyle* applied = nullptr;
  int values[6];
  tArray<int> tabs;
  txt::get_parprop(*region, 0, 0, values, &tabs, &applied, 0);
  EXPECT_EQ(applied != nullptr ? applied : region->region_style(), strong);
}

TEST_F(StyleDialogs, ModifyChangesTheStyleOnlyWhenTheDialogChangedSomething) {
  type("abc");
  TextStyle* a = add("A", normal(), 1);
  doc->document_changed(0);
  StyleListModel list(doc.get());
  list.select(index_of(list.names(), "A"));
  EXPECT_FALSE(list.modify([](StyleDefinitionModel&) { return true; }));
  EXPECT_FALSE(doc->is_changed()) << "OK without a change touches nothing";
  EXPECT_EQ(a->get_bold(), 1);

  ASSERT_TRUE(list.modify([](StyleDefinitionModel& d) {
    d.own_chr[3] = 0;
    d.choose_based_on("Normal");
    return true;
  }));
  EXPECT_EQ(a->get_bold(), 0);
  EXPECT_EQ(a->get_base(), normal());
  EXPECT_TRUE(doc->is_changed());
  EXPECT_EQ(doc->current_region(), region) << "the text region is current again";
}

TEST_F(StyleDialogs, ModifyWhileAnEmptyRegionIsCurrentLeavesItRemoved) {
  TextStyle* a = add("A", normal(), 1);
  StyleListModel list(doc.get());
  list.select(index_of(list.names(), "A"));
  ASSERT_TRUE(list.modify([](StyleDefinitionModel& d) {
    d.own_chr[3] = 0;
    d.choose_based_on("Normal");
    return true;
  }));
  EXPECT_EQ(a->get_bold(), 0);
  EXPECT_EQ(doc->current_region(), nullptr) << "the removed region is not entered again";
  EXPECT_FALSE(list.apply());
}

}  // namespace style_dialogs_test
