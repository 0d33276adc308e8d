// The math palettes: their buttons come from the equation editor's command table, and a button
// acts on the worksheet's current equation as its key does.
#include <QAction>
#include <QApplication>

#include <cctype>
#include <set>
#include <string>

#include "command_fixture.h"
#include "desktop/command_ui.h"
#include "desktop/math_palettes.h"
#include "desktop/test_app.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/tree.h"

namespace desk::testing {
namespace {

TEST(MathPalettes, EveryPaletteHoldsItsGroupsCommandsOnce) {
  std::set<int> seen;
  for (const MathPalette& p : math_palettes()) {
    const std::vector<int> ids = palette_commands(p);
    EXPECT_FALSE(ids.empty()) << p.name;
    for (int id : ids) {
      EXPECT_TRUE(seen.insert(id).second) << id << " on two palettes";
      ASSERT_NE(command_by_id(id), nullptr);
      EXPECT_EQ(command_by_id(id)->group, p.group) << id;
    }
  }
  // The Greek letters: 24 small and 24 capitals.
  const auto greek = std::find_if(math_palettes().begin(), math_palettes().end(),
                                  [](const MathPalette& p) { return p.group == CommandGroup::greek; });
  ASSERT_NE(greek, math_palettes().end());
  EXPECT_EQ(palette_commands(*greek).size(), 48u);
}

TEST(MathPalettes, ButtonsShowWhatTheyType) {
  const struct {
    int id;
    const char* label;
  } rows[] = {
      {731, "+"}, {720, "/"}, {701, "n!"}, {706, "log"}, {727, "sin"},
      {772, "α"}, {779, "θ"}, {800, "Η"}, {802, "Ε"}, {819, "Ω"},
  };
  for (const auto& r : rows) EXPECT_EQ(palette_label(r.id), r.label) << r.id;
}

TEST(MathPalettes, ButtonsShowSymbolsAndWordsNeverCommandNames) {
  const struct {
    int id;
    const char* label;
  } rows[] = {
      {702, "i"}, {834, "while"}, {854, "simplify"}, {712, "π"}, {715, "√"}, {743, "Σ"}, {756, "≤"},
      {829, "Mᵀ"}, {873, "∧"}, {732, ":="}, {742, "∫ₐᵇ"}, {764, "X-Y"},
  };
  for (const auto& r : rows) EXPECT_EQ(palette_label(r.id), r.label) << r.id;
  // Every button of every palette: a short label that is no identifier, and a tip in words.
  for (const MathPalette& p : math_palettes())
    for (int id : palette_commands(p)) {
      const std::string label = palette_label(id), tip = palette_tip(id);
      const std::string name = command_by_id(id)->name;
      std::string lower_name;
      for (char c : name) lower_name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      EXPECT_FALSE(label.empty()) << id;
      EXPECT_LE(QString::fromStdString(label).size(), 10) << id << " " << label;
      if (label.size() > 3) EXPECT_NE(label, lower_name) << id;
      EXPECT_EQ(label.find('_'), std::string::npos) << id << " " << label;
      EXPECT_FALSE(tip.empty()) << id;
      EXPECT_EQ(tip.find('_'), std::string::npos) << id << " " << tip;
    }
}

class PaletteOnWorksheet : public CommandFixture {
 protected:
  // A new equation typed at the free cursor, current.
  eqRegion* equation_with(const char* keys) {
    core().set_cursor({40, 40});
    for (const char* k = keys; *k != '\0'; ++k) view.send_key(static_cast<unsigned char>(*k), 0, 0, 0);
    docRegion* r = core().current_region();
    return r != nullptr ? r->castToEq() : nullptr;
  }
};

TEST_F(PaletteOnWorksheet, AButtonActsOnTheCurrentEquationAsItsKey) {
  test_app();
  CommandActions actions{[this] { return with_document(); }};
  const MathPalette& arithmetic = math_palettes()[0];
  MathPaletteBar bar(arithmetic, actions);
  eqRegion* eq = equation_with("a");
  ASSERT_NE(eq, nullptr);
  ASSERT_NE(bar.button(731), nullptr);
  bar.button(731)->trigger();
  ASSERT_NE(eq->expression(), nullptr);
  EXPECT_EQ(eq->expression()->kind(), nk::PLUS);
  ASSERT_NE(eq->expression()->left, nullptr);
  EXPECT_STREQ(eq->expression()->left->text_or_empty(), "a");
}

TEST_F(PaletteOnWorksheet, AButtonInFreeSpaceStartsAnEquation) {
  test_app();
  CommandActions actions{[this] { return with_document(); }};
  MathPaletteBar bar(math_palettes()[0], actions);
  core().set_cursor({40, 200});
  ASSERT_EQ(core().current_region(), nullptr);
  bar.button(715)->trigger();  // the square root
  docRegion* r = core().current_region();
  ASSERT_NE(r, nullptr);
  ASSERT_NE(r->castToEq(), nullptr);
  EXPECT_EQ(r->castToEq()->expression()->kind(), nk::SQRT);
}

TEST_F(PaletteOnWorksheet, ButtonsAreGreyWithoutAWorksheet) {
  test_app();
  bool open = false;
  CommandActions actions{[&] { return open ? with_document() : without_document(); }};
  MathPaletteBar bar(math_palettes()[1], actions);
  ASSERT_FALSE(bar.actions().isEmpty());
  EXPECT_FALSE(bar.actions().front()->isEnabled());
  open = true;
  bar.update_states();
  EXPECT_TRUE(bar.actions().front()->isEnabled());
  CommandContext none = without_document();
  EXPECT_FALSE(run_palette_command(none, 731));
}

}  // namespace
}  // namespace desk::testing
