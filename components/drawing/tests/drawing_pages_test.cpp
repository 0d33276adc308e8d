// The relationship page and the insertion wizard of the drawing component, as models: grids
// filled from the drawing's names, names read back and checked, the pages' buttons, and the
// wizard's flows for a new drawing, an existing one and a cancelled one.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controlbase/component_choices.h"
#include "drawing/drawing_pages.h"
#include "platform/class_table.h"
#include "drawing/drawing_texts.h"
#include "drawing/drawing_wizard_steps.h"
#include "drawing_fixture.h"
#include "testsupport/window_services.h"

namespace drawing_test {
namespace {

using namespace drawing;

struct Messages {
  std::string shown;
  MessageBoxFn fn() {
    return [this](const std::string& text) { shown += text + ";"; };
  }
};

class RelationshipPage : public DrawingComponent {
 protected:
  std::unique_ptr<LWImagPropPage> page() {
    auto p = std::make_unique<LWImagPropPage>(*ctrl);
    EXPECT_TRUE(p->OnPropInit(ctrl));
    return p;
  }
  DataTableGrid inputs, outputs;
  Messages box;
};

TEST_F(RelationshipPage, FieldsFollowThePorts) {
  ctrl->SetPortCounts(2, 1);
  const auto p = page();
  const LWPageInfo& info = p->info();
  EXPECT_EQ(info.title, TEXT_PAGE_CAPTION);
  std::vector<std::string> properties;
  for (const LWPageField& f : info.fields) properties.push_back(f.property);
  EXPECT_EQ(properties, (std::vector<std::string>{"ZoomToFit", "Input0", "Input1", "Output0"}));
}

TEST_F(RelationshipPage, GridsOfferDimensionsThenVariables) {
  use_fake_drawing();
  drawing.variable("v1", 1);
  drawing.dimension("d1", 1);
  drawing.dimension("d2", 3);
  ctrl->SetPortCounts(2, 1);
  ctrl->SetRelationships({"d2"}, {"v1"});
  auto p = page();
  p->InitDialog(&inputs, &outputs, box.fn());
  EXPECT_EQ(inputs.ColumnChoices(0), (std::vector<std::string>{"d1", "d2", "v1"}));
  EXPECT_EQ(inputs.ColumnValues(0), (std::vector<std::string>{"d2", ""}));
  EXPECT_EQ(inputs.RowHeader(1), "1");
  EXPECT_EQ(outputs.ColumnValues(0), std::vector<std::string>{"v1"});
  EXPECT_EQ(box.shown, "");
}

TEST_F(RelationshipPage, WithoutADrawingTheGridsOfferNothingAndNothingBreaks) {
  ctrl->SetPortCounts(1, 0);
  auto p = page();
  p->InitDialog(&inputs, &outputs, box.fn());
  EXPECT_TRUE(inputs.ColumnChoices(0).empty());
  EXPECT_EQ(inputs.RowCount(), 1);
  p->InitDialog(nullptr, &outputs, box.fn());
  EXPECT_EQ(box.shown, std::string(TEXT_GRID_MISSING) + ";");
}

TEST_F(RelationshipPage, InputNamesMustBeFilledAndDistinct) {
  ctrl->SetPortCounts(2, 1);
  struct Case {
    std::vector<std::string> in;
    bool ok;
  };
  const Case cases[] = {{{"a", "b"}, true}, {{"a", ""}, false}, {{"a", "a"}, false}};
  for (const Case& c : cases) {
    auto p = page();
    p->InitDialog(&inputs, &outputs, box.fn());
    for (int r = 0; r < 2; ++r) inputs.SetCell(r, 0, c.in[static_cast<size_t>(r)]);
    outputs.SetCell(0, 0, "");  // outputs are not checked
    box.shown.clear();
    EXPECT_EQ(p->SaveData(&inputs, &outputs, box.fn()), c.ok);
    EXPECT_EQ(box.shown, c.ok ? "" : std::string(TEXT_NAMES_INVALID) + ";");
  }
}

TEST_F(RelationshipPage, ApplyGivesTheControlThePagesNamesAndZoom) {
  ctrl->SetPortCounts(1, 1);
  auto p = page();
  p->InitDialog(&inputs, &outputs, box.fn());
  inputs.SetCell(0, 0, "width");
  outputs.SetCell(0, 0, "area");
  ASSERT_TRUE(p->SaveData(&inputs, &outputs, box.fn()));
  p->set_zoom(true);
  p->OnPropApply(ctrl);
  EXPECT_EQ(ctrl->input_names(), std::vector<std::string>{"width"});
  EXPECT_EQ(ctrl->output_names(), std::vector<std::string>{"area"});
  EXPECT_TRUE(ctrl->zoom_to_fit());
  EXPECT_EQ(ctrl->input_count(), 1);  // the page never changes the counts
}

TEST_F(RelationshipPage, TheSheetsFieldsRefuseEmptyAndRepeatedInputNames) {
  ctrl->SetPortCounts(2, 1);
  ILWProperties* props = query<ILWProperties>();
  EXPECT_EQ(props->SetProperty("Input0", "w"), S_OK);
  EXPECT_NE(props->SetProperty("Input1", "w"), S_OK);
  EXPECT_NE(props->SetProperty("Input1", ""), S_OK);
  EXPECT_EQ(props->SetProperty("Output0", ""), S_OK);
  EXPECT_NE(props->SetProperty("Input2", "x"), S_OK);  // no such port
  std::string value;
  ASSERT_EQ(props->GetProperty("Input0", &value), S_OK);
  EXPECT_EQ(value, "w");
}

TEST(DrawingWizardPages, FirstPageButtons) {
  Messages box;
  DrawingWizardFirstPage first;
  EXPECT_EQ(first.Open(box.fn()), (WizardButtons{false, true, false, "Finish"}));
  first.ChooseExisting(true);
  EXPECT_TRUE(first.path_enabled());
  EXPECT_EQ(first.UpdateControls(box.fn()), WizardButtons{});
  first.Browsed(std::string("/home/u/Plan.IGR"));  // the test for the format is case-sensitive
  EXPECT_EQ(first.UpdateControls(box.fn()), WizardButtons{});
  EXPECT_EQ(box.shown, std::string(TEXT_INVALID_FILE) + ";");
  first.Browsed(std::nullopt);  // cancelled: the path stays
  EXPECT_EQ(first.edit_text(), "/home/u/Plan.IGR");
  first.Browsed(std::string("/home/u/plan.igr"));
  EXPECT_EQ(first.UpdateControls(box.fn()), (WizardButtons{false, false, true, "Next >"}));
  EXPECT_TRUE(first.Finish(box.fn()));
  EXPECT_TRUE(first.existing_file());
}

TEST(DrawingWizardPages, PortsPageCountsAndNames) {
  Messages box;
  DataTableGrid in, out;
  DrawingWizardPortsPage dataflow(true);
  dataflow.Open(&in, &out);
  EXPECT_FALSE(dataflow.EditInputCount(5, &in));
  EXPECT_EQ(dataflow.input_count(), 1);
  DrawingWizardPortsPage worksheet(false);
  worksheet.Open(&in, &out);
  EXPECT_TRUE(worksheet.EditInputCount(3, &in));
  EXPECT_EQ(in.RowCount(), 3);
  EXPECT_EQ(in.RowHeader(2), "2");
  EXPECT_FALSE(worksheet.EditInputCount(32768, &in));
  in.SetCell(0, 0, "a");
  in.SetCell(2, 0, "a");
  EXPECT_FALSE(worksheet.Finish(&in, &out, box.fn()));
  EXPECT_EQ(box.shown, std::string(TEXT_NAMES_INVALID) + ";");
  in.SetCell(2, 0, "");  // empty names are accepted here
  EXPECT_TRUE(worksheet.Finish(&in, &out, box.fn()));
  EXPECT_EQ(worksheet.input_names(), (std::vector<std::string>{"a", "", ""}));
  EXPECT_TRUE(worksheet.EditInputCount(1, &in));
  EXPECT_EQ(in.RowCount(), 1);
}

TEST(DrawingWizardPages, RelationsPageKeepsNamesWhenCountsChange) {
  Messages box;
  DataTableGrid in, out;
  DrawingWizardRelationsPage page({"v1", "d1"});
  page.Open(&in, &out, box.fn());
  page.SetCounts(2, 1, &in, &out, box.fn());
  EXPECT_EQ(in.ColumnChoices(0), (std::vector<std::string>{"v1", "d1"}));
  in.SetCell(0, 0, "d1");
  page.SetCounts(3, 1, &in, &out, box.fn());
  EXPECT_EQ(in.ColumnValues(0), (std::vector<std::string>{"d1", "", ""}));
  EXPECT_TRUE(page.Finish(&in, &out, box.fn()));
  EXPECT_EQ(page.input_count(), 3);
}

// The wizard as a container runs it, lent the program's window: `first` and `second` show the
// first sheet's and the relations sheet's steps.
class DrawingWizard : public DrawingComponent {
 protected:
  using Sheet = std::function<bool(DrawingWizardSteps&)>;
  ts::ComPtr<ILWWizard> wizard(bool lend_window = true) {
    void* made = nullptr;
    EXPECT_EQ(create_drawing_wizard(nullptr, ILWWizard::iid, &made), S_OK);
    ts::ComPtr<ILWWizard> w;
    w.Attach(static_cast<ILWWizard*>(made));
    if (lend_window)
      ts::testing::lend_to_wizard(w.Get(), DrawingWizardWindows{[this](DrawingWizardSteps& steps) {
                                    const Sheet& sheet = steps.kind() == DrawingWizardSheetKind::kFirst ? first : second;
                                    return sheet && sheet(steps);
                                  }});
    return w;
  }
  Sheet first;
  Sheet second;
};

TEST_F(DrawingWizard, WithoutItsDialogsCreatesNothing) {
  CLSID clsid{};
  EXPECT_EQ(wizard(false)->InvokeWizard(0, &clsid), S_FALSE);
  EXPECT_EQ(wizard(true)->InvokeWizard(0, &clsid), S_FALSE);  // lent a window with no sheets
}

TEST_F(DrawingWizard, NewDrawingGetsTheCountsAndABuddyToMake) {
  first = [](DrawingWizardSteps& steps) {
    steps.choose_existing(false);
    steps.finish_first();
    steps.open_ports();
    steps.set_port_count(false, 2);
    return steps.finish_ports();
  };
  auto w = wizard();
  CLSID clsid{};
  ASSERT_EQ(w->InvokeWizard(0, &clsid), S_OK);
  EXPECT_EQ(clsid, kLWImagClass.clsid);
  ASSERT_EQ(w->PreInitObject(object.Get()), S_OK);
  EXPECT_EQ(ctrl->input_count(), 2);
  EXPECT_EQ(ctrl->output_count(), 1);
  CLSID buddy{};
  char name[64] = {};
  uint32_t flags = 0;
  ASSERT_EQ(query<ILWBuddyObject>()->GetBuddyInfo(&buddy, name, sizeof name, &flags), S_OK);
  EXPECT_EQ(buddy, CLSID_DrawingDocument);
  EXPECT_EQ(flags, 8u);
  EXPECT_EQ(w->PostInitObject(object.Get()), S_OK);
  EXPECT_TRUE(ctrl->input_names().empty());  // a new drawing starts without relationships
}

TEST_F(DrawingWizard, ExistingDrawingWithoutADrawingProgramIsRefusedAfterInsertion) {
  // A path typed over the stored one is checked, case-sensitively: refused.
  DrawingWizardFirstPage typed;
  typed.ChooseExisting(true);
  typed.SetEditText("/data/Bracket.IGR");
  EXPECT_FALSE(typed.Finish({}));
  first = [](DrawingWizardSteps& steps) {
    steps.choose_existing(true);
    steps.set_path("/data/Bracket.IGR");
    return false;  // the sheet cancelled
  };
  auto w = wizard();
  CLSID clsid{};
  EXPECT_EQ(w->InvokeWizard(0, &clsid), S_FALSE);
  first = [](DrawingWizardSteps& steps) {
    steps.choose_existing(true);
    steps.set_path("/data/Bracket.igr");
    return steps.finish_first();
  };
  ASSERT_EQ(w->InvokeWizard(0, &clsid), S_OK);
  ASSERT_EQ(w->PreInitObject(object.Get()), S_OK);
  EXPECT_EQ(ctrl->input_count(), 0);
  EXPECT_EQ(w->PostInitObject(object.Get()), S_FALSE);  // the names cannot be read
}

TEST_F(DrawingWizard, ExistingDrawingTakesTheChosenRelationships) {
  use_fake_drawing();
  drawing.variable("v1", 1);
  drawing.dimension("d1", 1);
  first = [](DrawingWizardSteps& steps) {
    steps.choose_existing(true);
    steps.set_path("/data/bracket.igr");
    return steps.finish_first();
  };
  std::vector<std::string> offered;
  second = [&](DrawingWizardSteps& steps) {
    steps.open_ports();
    offered = steps.choices();
    steps.set_port_count(false, 1);
    steps.set_port_count(true, 1);
    steps.set_port_name(false, 0, "d1");
    steps.set_port_name(true, 0, "v1");
    return steps.finish_ports();
  };
  auto w = wizard();
  CLSID clsid{};
  ASSERT_EQ(w->InvokeWizard(0, &clsid), S_OK);
  ASSERT_EQ(w->PreInitObject(object.Get()), S_OK);
  ASSERT_EQ(w->PostInitObject(object.Get()), S_OK);
  EXPECT_EQ(offered, (std::vector<std::string>{"v1", "d1"}));
  EXPECT_EQ(ctrl->input_names(), std::vector<std::string>{"d1"});
  EXPECT_EQ(ctrl->output_count(), 1);
  EXPECT_EQ(ctrl->style(), 0);
  // Cancelling the second sheet answers false.
  second = [](DrawingWizardSteps&) { return false; };
  EXPECT_EQ(w->PostInitObject(object.Get()), S_FALSE);
}

}  // namespace
}  // namespace drawing_test

namespace drawing_test {
namespace {

// The worksheet and the data-flow application list the component itself, so that inserting the
// choice hosts it.
TEST(DrawingRegistration, BothHostsListTheComponent) {
  for (ComponentHost host : {ComponentHost::worksheet, ComponentHost::dataflow}) {
    bool listed = false;
    for (const ComponentChoice& c : list_registered_components(host, 100))
      listed = listed || (c.prog_id == drawing::kLWImagClass.prog_id && c.display == drawing::TEXT_DISPLAY_NAME);
    EXPECT_TRUE(listed);
  }
  CLSID clsid{};
  EXPECT_EQ(CLSIDFromProgID(u"Loomwork.LWImag.Wizard", &clsid), S_OK);
  EXPECT_EQ(clsid, drawing::kLWImagWizardClass.clsid);
}

}  // namespace
}  // namespace drawing_test

namespace drawing_test {
namespace {

// A container whose application records the help pages asked for.
class HelpSite final : public ILWContainer, public ILWApp {
 public:
  HRESULT QueryInterface(REFIID riid, void** out) override {
    *out = riid == IUnknown::iid || riid == ILWContainer::iid ? static_cast<ILWContainer*>(this) : nullptr;
    return *out != nullptr ? S_OK : E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 2; }
  uint32_t Release() override { return 1; }
  HRESULT GetApp(ILWApp** app) override {
    *app = this;
    return S_OK;
  }
  HRESULT GetVersion(int32_t* v) override {
    *v = 100;
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = host;
    return S_OK;
  }
  HRESULT GetRegistryKey(char*, uint32_t) override { return E_FAIL; }
  HRESULT ShowHelpTopic(const char* topic) override {
    topics += std::string(topic) + ";";
    return S_OK;
  }
  HRESULT GetAppState(int32_t* state) override {
    *state = 0;
    return S_OK;
  }
  CLSID host = CLSID_TsryContainer;
  std::string topics;
};

TEST(DrawingHelp, PageAndCommandAskTheHostsHelpByApplication) {
  HelpSite worksheet, dataflow;
  dataflow.host = CLSID_LinkweaverContainer;
  for (HelpSite* site : {&worksheet, &dataflow}) {
    void* made = nullptr;
    ASSERT_EQ(create_drawing_ctrl(nullptr, ILWObject::iid, &made), S_OK);
    ts::ComPtr<ILWObject> object;
    object.Attach(static_cast<ILWObject*>(made));
    void* face = nullptr;
    ASSERT_EQ(object->QueryInterface(ILWImag::iid, &face), S_OK);
    auto* ctrl = static_cast<CLWImagCtrl*>(static_cast<ILWImag*>(face));
    ctrl->Release();
    ASSERT_EQ(object->SetContainerSite(site), S_OK);
    LWImagPropPage page(*ctrl);
    ASSERT_TRUE(page.OnPropInit(ctrl));
    page.Help();
    ctrl->RunCommand(CMD_HELP);
    object.Reset();
  }
  EXPECT_EQ(worksheet.topics, "SmartSketch_inputs_outputs_tab.html;SmartSketch_inputs_outputs_tab.html;");
  EXPECT_EQ(dataflow.topics, "LinkweaverSS_inout_tab.html;LinkweaverSS_inout_tab.html;");
}

}  // namespace
}  // namespace drawing_test
