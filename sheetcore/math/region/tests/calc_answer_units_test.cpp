// Answers follow the worksheet's unit system and result format: every displayed answer, read
// back as a request, gives the request-script calculator's value of the original request to
// the precision shown, for each unit system and format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "core/core_units.h"
#include "engine_fixture.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/calculator_answers.h"
#include "tree_print.h"
#include "tree_text.h"
#include "value_printer.h"

namespace {

struct UnitRequest {
  const char* tree;
  // The answer shown with the default format, by system: MKS, CGS, US customary, SI.
  const char* shown[4];
};

const UnitRequest kRequests[] = {
    {"(COMPUTE (TIMES 3 ft) _)", {"(TIMES 0.914 m)", "(TIMES 91.44 cm)", "(TIMES 3 ft)", "(TIMES 0.914 m)"}},
    {"(COMPUTE (TIMES 2 lb) _)", {"(TIMES 0.907 kg)", "(TIMES 907.185 gm)", "(TIMES 2 lb)", "(TIMES 0.907 kg)"}},
    {"(COMPUTE (DIVIDE (TIMES 100 km) (TIMES 2 hr)) _)",
     {"(TIMES 13.889 (TIMES m (POWER sec -1)))", "(TIMES (TIMES 1.389 (POWER 10 3)) (TIMES cm (POWER sec -1)))",
      "(TIMES 45.567 (TIMES ft (POWER sec -1)))", "(TIMES 13.889 (TIMES m (POWER s -1)))"}},
    {"(COMPUTE (TIMES 5 lbf) _)", {nullptr, nullptr, nullptr, nullptr}},
    {"(COMPUTE (DIVIDE 2 3) _)", {"0.667", "0.667", "0.667", "0.667"}},
};

constexpr int32_t kSystems[] = {MKS_SYSTEM, CGS_SYSTEM, USCUST_SYSTEM, SI_SYSTEM};

struct ResultFormat {
  const char* name;
  int precision;
  int notation;  // 0 general, 2 scientific, 4 engineering
};

const ResultFormat kFormats[] = {{"general 3", 3, 0}, {"general 6", 6, 0}, {"scientific 4", 4, 2},
                                 {"engineering 2", 2, 4}};

// A value line of the calculator: its number and its unit text.
struct ValueText {
  double number = 0;
  std::string unit;
};

ValueText read_value_text(const std::string& text) {
  ValueText v;
  char* end = nullptr;
  v.number = std::strtod(text.c_str(), &end);
  while (end != nullptr && *end == ' ') ++end;
  v.unit = end != nullptr ? end : "";
  return v;
}

class AnswerUnits : public EngineDocTest {
 protected:
  void set_unit_system(int32_t system) {
    void* made = nullptr;
    ASSERT_EQ(doc->engine()->QueryInterface(IBuiltIn::iid, &made), S_OK);
    auto* b = static_cast<IBuiltIn*>(made);
    b->put_UnitSystem(system);
    b->Release();
  }
  // The request script line of an equation tree, as the worksheet sends it.
  std::string request_text(tree* root) {
    TranslationSettings settings;
    settings.engine_version = static_cast<uint32_t>(doc->ce_version());
    TreeToCellTranslator* t = TreeToCellTranslator::make(doc->allocator(), root, settings, 0, false);
    if (t == nullptr) return {};
    std::string text = t->result() != nullptr ? xfncall::print_value(t->result()) : std::string();
    t->Release();
    return text;
  }
  // The displayed answer as an evaluation of its own. The calculator reads "sec" as the secant,
  // so the second goes by its other name.
  std::string shown_as_request(std::string shown) {
    for (size_t at = shown.find(" sec"); at != std::string::npos; at = shown.find(" sec", at + 1))
      if (at + 4 == shown.size() || shown[at + 4] == ' ' || shown[at + 4] == ')') shown.replace(at, 4, " s");
    // A negative exponent is written as a negation for the tree reader.
    shown = std::regex_replace(shown, std::regex(" -([0-9.]+)"), " (UMINUS - $1)");
    eqRegion scratch;
    scratch.set_expression(tree_text::parse_tree(("(COMPUTE " + shown + " _)").c_str()));
    return request_text(scratch.get_eqn());
  }
  static std::string shown(const eqRegion* eq) {
    const tree* top = eq->topNode();
    const tree* ovalue = top != nullptr ? top->right : nullptr;
    const tree* display = ovalue != nullptr && ovalue->NTYPE() == nw::OVALUE ? ovalue->left : nullptr;
    if (display == nullptr || display->NTYPE() != nw::ODISP || display->left == nullptr) return "(none)";
    return print_tree(display->left);
  }
};

TEST_F(AnswerUnits, AnswersFollowTheUnitSystemAndResultFormat) {
  std::vector<eqRegion*> regions;
  int y = 40;
  for (const UnitRequest& r : kRequests) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(r.tree));
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, true, false);
    regions.push_back(eq);
    y += 40;
  }
  std::vector<std::string> script;
  for (eqRegion* eq : regions) script.push_back(request_text(eq->get_eqn()));

  struct Seen {
    std::string trace;
    std::string shown;
    int precision;
    size_t original;  // index of the original request in the script
  };
  std::vector<Seen> seen;
  for (size_t s = 0; s < std::size(kSystems); ++s) {
    set_unit_system(kSystems[s]);
    for (const ResultFormat& f : kFormats) {
      doc->settings().format.SetDisplayPrecision(static_cast<uint32_t>(f.precision));
      doc->settings().format.SetNotation(static_cast<uint16_t>(f.notation));
      doc->Recalculate();
      for (size_t i = 0; i < regions.size(); ++i) {
        regions[i]->OnNotifyGlobalNumericalFormatChange();
        const std::string trace =
            std::string(kRequests[i].tree) + " in system " + std::to_string(kSystems[s]) + ", " + f.name;
        const std::string text = shown(regions[i]);
        ASSERT_FALSE(regions[i]->erron()) << trace;
        if (f.precision == 3 && f.notation == 0 && kRequests[i].shown[s] != nullptr) {
          EXPECT_EQ(text, kRequests[i].shown[s]) << trace;
        }
        seen.push_back({trace, text, f.precision, i});
        script.push_back(shown_as_request(text));
      }
    }
  }
  const std::map<int, std::string> answers = ts::testing::calculator_answers(TSRYCALC_PROGRAM, script);
  std::string all;
  for (const std::string& line : script) all += line + "\n";
  ASSERT_FALSE(answers.empty()) << all;
  for (size_t k = 0; k < seen.size(); ++k) {
    const Seen& s = seen[k];
    SCOPED_TRACE(s.trace + ": shown " + s.shown);
    const auto original = answers.find(static_cast<int>(s.original + 1));
    const auto back = answers.find(static_cast<int>(regions.size() + k + 1));
    ASSERT_NE(original, answers.end());
    ASSERT_NE(back, answers.end());
    const ValueText want = read_value_text(original->second);
    const ValueText got = read_value_text(back->second);
    EXPECT_EQ(got.unit, want.unit) << original->second << " / " << back->second;
    // Rounded to the digits shown: decimal places, or significant digits of a power of ten.
    const double tolerance = 0.5 * std::pow(10.0, -s.precision) * std::max(1.0, std::fabs(want.number)) * 1.000001;
    EXPECT_NEAR(got.number, want.number, tolerance) << original->second << " / " << back->second;
  }
}

TEST_F(AnswerUnits, AnEvaluationsOwnFormatWinsOverTheWorksheets) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(COMPUTE (DIVIDE 2 3) _)"));
  eq->setBox(shpBox(0, 40, 100, 50, 0, 40));
  doc->insert_region(eq, 1, true, false);
  doc->Recalculate();
  ASSERT_EQ(shown(eq), "0.667");

  NumericalFormat own;
  own.SetDisplayPrecision(5);
  eq->topNode()->right->font_style = static_cast<int32_t>(pack_numerical_format(own));
  EXPECT_EQ(eq->answer_format().GetDisplayPrecision(), 5u);
  eq->OnNotifyGlobalNumericalFormatChange();
  EXPECT_EQ(shown(eq), "0.66667");

  // The worksheet's format changes nothing of a format of the evaluation's own.
  doc->settings().format.SetDisplayPrecision(1);
  eq->OnNotifyGlobalNumericalFormatChange();
  EXPECT_EQ(shown(eq), "0.66667");
  eq->topNode()->right->font_style = 0;
  eq->OnNotifyGlobalNumericalFormatChange();
  EXPECT_EQ(shown(eq), "0.7");
}

}  // namespace
