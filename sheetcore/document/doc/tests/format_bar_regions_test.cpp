#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/font_faces.h"
#include "display/font_styles.h"
#include "doc_fixture.h"
#include "sheetcore/application_host.h"
#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheetcore/text_state.h"
#include "sheetmath/tree.h"
#include "tree_text.h"

namespace {

// A region that counts its layouts.
class PackCounter : public docRegion {
 public:
  using docRegion::pack;
  void pack(dspIC*) override { ++packs; }
  int packs = 0;
};

class FormatBarRegions : public DocTest {
 protected:
  void SetUp() override {
    set_font_face_source(make_fixed_face_source({{"Arial", 0, {}}, {"Courier New", 0, {9, 11}}}));
    font_size_list::instance().load("Courier New");
    doc->guiservice()->load_families();  // the document was made before the faces were
  }
  void TearDown() override { reset_font_tables(); }

  eqRegion* equation(const char* text, int top) {
    auto* eq = region_at<eqRegion>(10, top, 100, top + 30);
    eq->set_expression(tree_text::parse_tree(text));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  static tree* find(tree* t, const char* text) {
    tree* found = nullptr;
    t->visit([&](tree* n) {
      if (found == nullptr && n->text != nullptr && std::string(n->text) == text) found = n;
      return false;
    });
    return found;
  }
  TextRegion* text_region(const char* text) {
    auto* t = RegionObj<TextRegion>::create();
    t->Attach(doc.get());
    t->setBox(shpBox(10, 200, 300, 240, 10, 210));
    t->insert_text(text);
    doc->insert_region(t, 1, false, false);
    doc->set_current_region(t);
    return t;
  }
  static void select(TextRegion* t, size_t start, size_t end) { t->SetCurrentSelection(txtSelection(t, start, end)); }
  RegionFormat current() {
    RegionFormat f;
    doc->GetCurRegionFormat(f);
    return f;
  }
};

TEST_F(FormatBarRegions, AnEquationReportsTheMathStyleOfItsCurrentName) {
  eqRegion* eq = equation("(PLUS x y)", 10);
  doc->set_current_region(eq);
  tree* x = find(eq->get_eqn(), "x");
  ASSERT_NE(x, nullptr);
  x->font_style = FONT_CONSTANTS;
  eq->setCurrentNode(x);
  font_style& constants = doc->font_styles()[FONT_CONSTANTS];
  RegionFormat f;
  ASSERT_EQ(doc->GetCurRegionFormat(f), 1);
  EXPECT_EQ(f.kind, FK_EQUATION);
  EXPECT_EQ(f.style_number, FONT_CONSTANTS);
  EXPECT_EQ(f.style_name, constants.name);
  EXPECT_EQ(f.face_name, constants.face);
  EXPECT_EQ(f.size, constants.points);
  EXPECT_EQ(f.bold, constants.bold);
  EXPECT_EQ(f.alignment, 0);
  EXPECT_EQ(f.bullets, 0);

  // An operator, or no current node: nothing to format.
  for (tree* node : {x->parent, static_cast<tree*>(nullptr)}) {
    eq->setCurrentNode(node);
    EXPECT_EQ(doc->GetCurRegionFormat(f), 0);
    EXPECT_EQ(f.kind, FK_NONE);
    EXPECT_EQ(doc->SetRegionFormat(FMT_BOLD, 1), 0);
  }
}

TEST_F(FormatBarRegions, ACharacterSettingChangesTheMathStyleForEveryEquation) {
  eqRegion* first = equation("(PLUS x y)", 10);
  eqRegion* second = equation("(TIMES x z)", 60);
  auto* other = region_at<PackCounter>(10, 120, 50, 140);
  doc->insert_region(other, 1, false, false);
  doc->set_current_region(first);
  first->setCurrentNode(find(first->get_eqn(), "x"));
  const font_style before = doc->font_styles()[FONT_VARIABLES];
  const font_style constants = doc->font_styles()[FONT_CONSTANTS];
  framework.hints().clear();

  EXPECT_EQ(doc->SetRegionFormat(FMT_SIZE, 1), 1);
  EXPECT_EQ(doc->font_styles()[FONT_VARIABLES].points, 11);
  EXPECT_GE(other->packs, 1);  // every region laid out again
  EXPECT_EQ(framework.hints(), std::vector<int>{HINT_REDRAW});
  // The other equation's name has the same style, so its size is the new one too.
  doc->set_current_region(second);
  second->setCurrentNode(find(second->get_eqn(), "x"));
  EXPECT_EQ(current().size, 11);

  const struct {
    unsigned code;
    int value, answer;
  } settings[] = {{FMT_BOLD, 1, 1}, {FMT_ITALIC, 1, 1}, {FMT_FACE, 2, 1}, {FMT_FACE, 9, 0},
                  {FMT_SIZE, 7, 0}, {FMT_ALIGN_CENTER, 0, 0}, {999, 1, 0}};
  for (const auto& s : settings) EXPECT_EQ(doc->SetRegionFormat(s.code, s.value), s.answer) << s.code;
  const RegionFormat f = current();
  EXPECT_EQ(f.bold, 1);
  EXPECT_EQ(f.italic, 1);
  EXPECT_EQ(f.underline, before.underline);  // untouched
  EXPECT_EQ(f.face_name, "Courier New");
  EXPECT_EQ(f.size, 11);
  // Other styles keep their values.
  EXPECT_EQ(doc->font_styles()[FONT_CONSTANTS].points, constants.points);
  EXPECT_EQ(doc->font_styles()[FONT_CONSTANTS].bold, constants.bold);
}

TEST_F(FormatBarRegions, ATextRegionReportsAndChangesItsSelection) {
  doc->text_state().add_style("Heading", {});
  TextRegion* t = text_region("Hello world");
  select(t, 0, 5);
  RegionFormat f;
  EXPECT_EQ(doc->GetCurRegionFormat(f), 1);
  EXPECT_EQ(f.kind, FK_TEXT);
  EXPECT_EQ(f.style_name, "Normal");
  EXPECT_EQ(f.style_number, 0);
  EXPECT_FALSE(f.face_name.empty());
  const int plain_bold = f.bold;

  framework.hints().clear();
  EXPECT_EQ(doc->SetRegionFormat(FMT_BOLD, 1), 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_SIZE, 1), 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_SUPERSCRIPT, 1), 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_FACE, 2), 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_FACE, 0), 0);
  EXPECT_FALSE(framework.hints().empty());
  f = current();
  EXPECT_EQ(f.bold, 1);
  EXPECT_EQ(f.size, 11);
  EXPECT_EQ(f.position, 2);
  EXPECT_EQ(f.face_name, "Courier New");
  // Only the selection changed; a selection over both reads mixed values as unset.
  select(t, 6, 11);
  f = current();
  EXPECT_EQ(f.bold, plain_bold);
  EXPECT_NE(f.size, 11);
  select(t, 3, 8);
  EXPECT_EQ(current().bold, -1);

  // Paragraph settings: alignment, bullets switched on and off again, the style.
  EXPECT_EQ(doc->SetRegionFormat(FMT_ALIGN_CENTER, 0), 1);
  EXPECT_EQ(current().alignment, 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_BULLETS, 0), 1);
  EXPECT_EQ(current().bullets, 1);
  EXPECT_EQ(doc->SetRegionFormat(FMT_NUMBERING, 0), 1);
  EXPECT_EQ(current().bullets, 2);
  EXPECT_EQ(doc->SetRegionFormat(FMT_NUMBERING, 0), 1);
  EXPECT_EQ(current().bullets, 0);
  EXPECT_EQ(doc->SetRegionFormat(FMT_STYLE, 1), 1);
  f = current();
  EXPECT_EQ(f.style_name, "Heading");
  EXPECT_EQ(f.style_number, 1);
  EXPECT_EQ(f.alignment, 1);  // the paragraph's own alignment stays
  EXPECT_EQ(doc->SetRegionFormat(FMT_STYLE, 7), 0);
  EXPECT_EQ(doc->SetRegionFormat(999, 0), 0);

  // The style list in a text region is the text state's.
  int index = 0;
  std::string name;
  std::vector<std::string> styles;
  for (int more = doc->GetFirstRegionFormat(FMT_STYLE, index, name); more != 0;
       more = doc->GetNextRegionFormat(FMT_STYLE, index, name))
    styles.push_back(name);
  EXPECT_EQ(styles, (std::vector<std::string>{"Normal", "Heading"}));
}

TEST_F(FormatBarRegions, ATextRegionWithoutAKnownStyleOrTextAnswersSafely) {
  const int gone = doc->text_state().add_style("Gone", {});
  TextRegion* t = text_region("abc");
  select(t, 0, 3);
  ASSERT_EQ(doc->SetRegionFormat(FMT_STYLE, gone), 1);
  EXPECT_EQ(current().style_name, "Gone");
  doc->text_state().DeleteStyle(doc->text_state().GetStyle(gone));
  RegionFormat f;
  EXPECT_EQ(doc->GetCurRegionFormat(f), 0);  // the paragraphs' style is no longer offered
  EXPECT_EQ(f.kind, FK_TEXT);

  // An empty region and selections past the end read the region's style.
  TextRegion* empty = text_region("");
  for (const auto& [start, end] : {std::pair<size_t, size_t>{0, 0}, {5, 9}}) {
    select(empty, start, end);
    EXPECT_EQ(doc->GetCurRegionFormat(f), 1) << start;
    EXPECT_EQ(f.style_name, "Normal");
    EXPECT_EQ(doc->SetRegionFormat(FMT_BOLD, 1), 1);
    EXPECT_EQ(doc->SetRegionFormat(FMT_ALIGN_RIGHT, 0), 1);
  }
  doc->set_current_region(t);
  select(t, 2, 40);  // clipped to the text
  EXPECT_EQ(doc->SetRegionFormat(FMT_ITALIC, 1), 1);
  EXPECT_EQ(current().italic, 1);
}

TEST_F(FormatBarRegions, TheTabsDialogEditsTheDefaultStopsOrTheParagraphs) {
  doc->default_tab_stops() = {{96, 'L'}};
  TabsDialogModel seen;
  const auto to_two_inches = [&](TabsDialogModel& m) {
    seen = m;
    m.format.tab_count = 1;
    m.format.tabs[0] = 2880;
    return true;
  };
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS([](TabsDialogModel&) { return false; }), 0);  // cancelled
  EXPECT_EQ(doc->default_tab_stops()[0].position, 96);
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS(to_two_inches), 1);
  EXPECT_TRUE(seen.document_default);
  EXPECT_EQ(seen.format.tabs[0], 1440);
  EXPECT_EQ(seen.kinds, std::vector<char>{'L'});
  EXPECT_EQ(doc->default_tab_stops()[0].position, 192);

  TextRegion* t = text_region("one");
  select(t, 0, 1);
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS(to_two_inches), 1);
  EXPECT_FALSE(seen.document_default);
  EXPECT_EQ(seen.format.tab_count, 0);
  EXPECT_EQ(doc->default_tab_stops()[0].position, 192);  // the worksheet's stops stay
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS([&](TabsDialogModel& m) {
    seen = m;
    return false;
  }), 0);
  ASSERT_EQ(seen.format.tab_count, 1);
  EXPECT_EQ(seen.format.tabs[0], 2880);
}

// The menu command shows the application host's box; headless it is cancelled.
class TabsBoxHost final : public HeadlessApplicationHost {
 public:
  bool run_tabs_dialog(TabsDialogModel& model) override {
    ++shown;
    model.format.tab_count = 1;
    model.format.tabs[0] = 2880;
    return true;
  }
  int shown = 0;
};

TEST_F(FormatBarRegions, TheTabsCommandAsksTheApplicationHost) {
  doc->default_tab_stops() = {{96, 'L'}};
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS(), 0);
  EXPECT_EQ(doc->default_tab_stops()[0].position, 96);
  TabsBoxHost host;
  ScopedApplicationHost attached(host);
  EXPECT_EQ(doc->On_IDM_FORMAT_TABS(), 1);
  EXPECT_EQ(host.shown, 1);
  EXPECT_EQ(doc->default_tab_stops()[0].position, 192);
}

}  // namespace
