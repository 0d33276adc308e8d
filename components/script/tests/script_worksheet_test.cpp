// A scripted component in a worksheet equation, calculated by the real engine: its outputs are
// defined from its inputs and follow them; values with units reach the script in base units as
// the engine holds them; a failing script is reported at the component while the rest of the
// worksheet goes on; and the worksheet saved and opened again keeps the script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lwfc/registry_settings.h"
#include "script_ctrl.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"
#include "testsupport/scoped_home.h"
#include "tree_text.h"
#include "tsscript/script_ids.h"

namespace {

class ScriptWorksheet : public ::testing::Test {
 protected:
  void SetUp() override {
    CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteString(tsscript::SETTINGS_SECTION, "AllowScripts", "1");
    previous_ = attach_application_host(&host_);
    doc = std::make_unique<docDocument>(true, &framework);
    ASSERT_NE(doc->engine(), nullptr);
  }
  void TearDown() override {
    doc.reset();
    attach_application_host(previous_);
  }
  eqRegion* math(int y, const std::string& text) { return sheet_testing::add_equation(*doc, y, text); }
  // A scripted control with the object item "Obj" and its script.
  static CLWItem* scripted(const std::string& script, int inputs, int outputs) {
    CLWItem* item = CLWItem::host_control(tsscript::kTSScriptClass.prog_id);
    if (item == nullptr) return nullptr;
    ts::ComPtr<ITsxComponent2> c;
    if (FAILED(item->control()->QueryInterface(ITsxComponent2::iid, reinterpret_cast<void**>(&c)))) return nullptr;
    auto* ctrl = static_cast<tsscript::CTSScriptCtrl*>(c.Get());
    ctrl->set_message_sink([](const std::string&) {});
    ctrl->instance().engine_class = tsscript::CLSID_JScript;
    ctrl->object_item().set_name("Obj");
    ctrl->object_item().set_script(script);
    ctrl->SetPorts(inputs, outputs);
    return item;
  }
  // outputs := control(inputs).
  eqRegion* component(int y, const char* outputs, const char* inputs, CLWItem* control) {
    return sheet_testing::add_component(*doc, framework, y, outputs, inputs, control);
  }
  static std::string shown(eqRegion* eq) { return sheet_testing::shown_answer(eq); }
  static std::string error_text(eqRegion* eq) { return sheet_testing::error_text(eq); }
  void redefine(eqRegion* eq, const char* text) {
    eq->set_expression(tree_text::parse_tree(text));
    eq->UpdateToComputeEngine(doc->engine());
    doc->Recalculate();
  }
  std::vector<eqRegion*> equations() const { return sheet_testing::equations(*doc); }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  HeadlessApplicationHost host_;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  ApplicationHost* previous_ = nullptr;
};

const char* const kTwoOutputs =
    "function ObjEvent_Exec(i, o) {\n"
    "  o.Item(0).Value = i.Item(0).Value * 3;\n"
    "  o.Item(1).Value = i.Item(0).Value + i.Item(1).Value;\n"
    "}\n";

TEST_F(ScriptWorksheet, OutputsAreDefinedFromTheInputsFollowThemAndSurviveSaving) {
  eqRegion* def = math(40, "(DEFINE x 5)");
  CLWItem* control = scripted(kTwoOutputs, 2, 2);
  ASSERT_NE(control, nullptr);
  eqRegion* comp = component(80, "(MATRIX 2 1 a b)", "(MATRIX 1 2 x 2)", control);
  math(160, "(COMPUTE a _)");
  math(200, "(COMPUTE b _)");
  doc->Recalculate();
  EXPECT_EQ(error_text(comp), "");
  auto eqs = equations();
  ASSERT_EQ(eqs.size(), 4u);
  EXPECT_EQ(shown(eqs[2]), "15");
  EXPECT_EQ(shown(eqs[3]), "7");
  redefine(def, "(DEFINE x 7)");
  EXPECT_EQ(shown(eqs[2]), "21");
  EXPECT_EQ(shown(eqs[3]), "9");

  // Saved and opened again: the script comes back with the equation and calculates.
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, kWriterGenerations[std::size(kWriterGenerations) - 1]);
  file->Rewind();
  doc = std::make_unique<docDocument>(true, &framework);
  doc->read(*file, nullptr);
  doc->Recalculate();
  eqs = equations();
  ASSERT_EQ(eqs.size(), 4u);
  EXPECT_EQ(error_text(eqs[1]), "");
  EXPECT_EQ(shown(eqs[2]), "21");
  EXPECT_EQ(shown(eqs[3]), "9");
}

TEST_F(ScriptWorksheet, AFailingScriptIsAnErrorAtTheComponentAndTheSheetGoesOn) {
  math(40, "(DEFINE x 5)");
  CLWItem* control = scripted("function ObjEvent_Exec(i, o) { while (i.Item(0).Value > 0) {} }", 1, 1);
  ASSERT_NE(control, nullptr);
  CRegistry(HKEY_LOCAL_MACHINE, tsscript::SETTINGS_KEY).WriteInt(tsscript::SETTINGS_SECTION, "ScriptSeconds", 1);
  eqRegion* comp = component(80, "y", "x", control);
  eqRegion* after = math(160, "(COMPUTE (PLUS x 1) _)");
  doc->Recalculate();
  EXPECT_NE(error_text(comp).find("ran longer than 1 seconds"), std::string::npos) << error_text(comp);
  EXPECT_EQ(shown(after), "6");
}

// The script's result for a value with units equals the engine's value of the same quantity
// in base units.
TEST_F(ScriptWorksheet, ScriptResultsWithUnitsEqualTheEngines) {
  struct Case {
    const char* x;
    const char* script;  // of v, the input's value
    const char* engine;  // of x
  };
  const Case cases[] = {
      {"(TIMES 3 km)", "2 * v", "(DIVIDE (TIMES 2 x) m)"},
      {"(TIMES 5 ft)", "v + 1", "(PLUS (DIVIDE x m) 1)"},
      {"(TIMES 2 lb)", "v * v", "(POWER (DIVIDE x kg) 2)"},
      {"(DIVIDE (TIMES 100 km) (TIMES 2 hr))", "v * 3600 / 1000", "(DIVIDE (TIMES x hr) km)"},
      {"(TIMES 4 (DIVIDE kg (POWER m 3)))", "Math.sqrt(v)", "(SQRT - (DIVIDE x (DIVIDE kg (POWER m 3))))"},
      {"(TIMES 7 mm)", "[[v, 2 * v]]", "(DIVIDE (MATRIX 1 2 x (TIMES 2 x)) m)"},
  };
  int y = 40;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    math(y, std::string("(DEFINE x ") + k.x + ")");
    CLWItem* control = scripted(std::string("function ObjEvent_Exec(i, o) { var v = i.Item(0).Value; o.Item(0).Value = ") +
                                    k.script + "; }",
                                1, 1);
    ASSERT_NE(control, nullptr);
    component(y + 40, "y", "x", control);
    eqRegion* script_answer = math(y + 120, "(COMPUTE y _)");
    eqRegion* engine_answer = math(y + 160, std::string("(COMPUTE ") + k.engine + " _)");
    doc->Recalculate();
    EXPECT_NE(shown(engine_answer), "(none)");
    EXPECT_EQ(shown(script_answer), shown(engine_answer));
    y += 240;
  }
}

}  // namespace
