// The drawing wizard driven as a window layer drives it: through the steps handed to the window
// its container lends it, for a new drawing, an existing one and a refused or cancelled sheet.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "drawing/drawing_pages.h"
#include "drawing/drawing_texts.h"
#include "drawing/drawing_wizard_steps.h"
#include "drawing_fixture.h"
#include "testsupport/window_services.h"

namespace drawing_test {
namespace {

using drawing::DrawingWizardSheetKind;
using drawing::DrawingWizardSteps;
using SheetScript = std::function<bool(DrawingWizardSteps&)>;

bool run_scripted_sheet(std::vector<SheetScript>& scripts, DrawingWizardSteps& steps) {
  if (scripts.empty()) return false;
  SheetScript script = std::move(scripts.front());
  scripts.erase(scripts.begin());
  return script(steps);
}

class DrawingWizardView : public DrawingComponent {
 protected:
  // A wizard as the container makes it, lent the window that runs the scripted sheets unless
  // `lend_window` is false.
  ts::ComPtr<ILWWizard> wizard() {
    void* made = nullptr;
    EXPECT_EQ(drawing::create_drawing_wizard(nullptr, ILWWizard::iid, &made), S_OK);
    ts::ComPtr<ILWWizard> w;
    w.Attach(static_cast<ILWWizard*>(made));
    if (lend_window)
      ts::testing::lend_to_wizard(w.Get(), drawing::DrawingWizardWindows{[this](DrawingWizardSteps& steps) {
                                    return run_scripted_sheet(sheets, steps);
                                  }});
    return w;
  }
  // The wizard's whole run as the host makes it: the answers of the three calls.
  std::vector<HRESULT> insert() {
    auto w = wizard();
    CLSID clsid{};
    const HRESULT invoked = w->InvokeWizard(0, &clsid);
    if (invoked != S_OK) return {invoked};
    EXPECT_EQ(clsid, drawing::kLWImagClass.clsid);
    const HRESULT pre = w->PreInitObject(object.Get());
    return {invoked, pre, w->PostInitObject(object.Get())};
  }

  std::vector<SheetScript> sheets;
  bool lend_window = true;
};

TEST_F(DrawingWizardView, NewDrawingTakesTheCountsOfThePortsPage) {
  sheets.push_back([](DrawingWizardSteps& steps) {
    EXPECT_EQ(steps.kind(), DrawingWizardSheetKind::kFirst);
    const auto opened = steps.open_first();
    EXPECT_TRUE(opened.next);
    EXPECT_FALSE(opened.finish);
    EXPECT_TRUE(steps.finish_first());
    steps.open_ports();
    EXPECT_FALSE(steps.offers_choices());
    EXPECT_EQ(steps.port_names(false).size(), 1u);
    EXPECT_TRUE(steps.set_port_count(false, 3));
    EXPECT_TRUE(steps.set_port_count(true, 2));
    EXPECT_FALSE(steps.set_port_count(true, 40000));
    EXPECT_EQ(steps.port_count(true), 2);
    EXPECT_EQ(steps.port_names(false).size(), 3u);
    steps.set_port_name(false, 0, "width");
    steps.set_port_name(false, 2, "width");
    EXPECT_FALSE(steps.finish_ports());  // two inputs related to one name
    EXPECT_EQ(steps.take_message(), drawing::TEXT_NAMES_INVALID);
    EXPECT_EQ(steps.take_message(), "");
    steps.set_port_name(false, 2, "");
    return steps.finish_ports();
  });
  EXPECT_EQ(insert(), (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
  EXPECT_EQ(ctrl->input_count(), 3);
  EXPECT_EQ(ctrl->output_count(), 2);
  EXPECT_EQ(ctrl->style(), 0);
}

TEST_F(DrawingWizardView, TypedPathsAreCheckedAsTheyAreTyped) {
  struct Case {
    const char* path;
    bool finish;
    const char* message;
  };
  const Case cases[] = {
      {"", false, ""},
      {"/data/Plan.IGR", false, drawing::TEXT_INVALID_FILE},  // the format's test is case-sensitive
      {"/data/plan.dwg", false, drawing::TEXT_INVALID_FILE},
      {"/data/plan.igr", true, ""},
  };
  sheets.push_back([&](DrawingWizardSteps& steps) {
    steps.open_first();
    const auto chosen = steps.choose_existing(true);
    EXPECT_TRUE(steps.existing_chosen());
    EXPECT_FALSE(chosen.next || chosen.finish);
    for (const Case& c : cases) {
      const auto buttons = steps.set_path(c.path);
      EXPECT_EQ(buttons.finish, c.finish) << c.path;
      EXPECT_FALSE(buttons.next) << c.path;
      EXPECT_EQ(steps.take_message(), c.message) << c.path;
      if (c.finish) EXPECT_EQ(buttons.finish_text, "Next >");
    }
    EXPECT_EQ(steps.path(), "/data/plan.igr");
    return steps.finish_first();
  });
  // Without a drawing program the names cannot be read: the second sheet is not shown.
  EXPECT_EQ(insert(), (std::vector<HRESULT>{S_OK, S_OK, S_FALSE}));
  EXPECT_TRUE(sheets.empty());
  EXPECT_EQ(ctrl->input_count(), 0);
}

TEST_F(DrawingWizardView, ExistingDrawingOffersItsNamesOnTheSecondSheet) {
  use_fake_drawing();
  drawing.variable("v1", 1);
  drawing.dimension("d1", 1);
  sheets.push_back([](DrawingWizardSteps& steps) {
    steps.open_first();
    steps.choose_existing(true);
    steps.set_path("/data/bracket.igr");
    return steps.finish_first();
  });
  sheets.push_back([](DrawingWizardSteps& steps) {
    EXPECT_EQ(steps.kind(), DrawingWizardSheetKind::kRelations);
    steps.open_ports();
    EXPECT_TRUE(steps.offers_choices());
    EXPECT_EQ(steps.choices(), (std::vector<std::string>{"v1", "d1"}));
    EXPECT_EQ(steps.port_count(false), 0);
    EXPECT_TRUE(steps.set_port_count(false, 2));
    steps.set_port_name(false, 0, "d1");
    EXPECT_TRUE(steps.set_port_count(true, 1));
    EXPECT_FALSE(steps.set_port_count(true, -1));
    steps.set_port_name(true, 0, "v1");
    // Names typed so far stay with their rows when a count changes.
    EXPECT_EQ(steps.port_names(false), (std::vector<std::string>{"d1", ""}));
    steps.set_port_name(false, 1, "d1");
    EXPECT_FALSE(steps.finish_ports());
    EXPECT_EQ(steps.take_message(), drawing::TEXT_NAMES_INVALID);
    steps.set_port_name(false, 1, "v1");
    return steps.finish_ports();
  });
  EXPECT_EQ(insert(), (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
  EXPECT_EQ(ctrl->input_names(), (std::vector<std::string>{"d1", "v1"}));
  EXPECT_EQ(ctrl->output_names(), std::vector<std::string>{"v1"});
  EXPECT_EQ(ctrl->input_count(), 2);
  EXPECT_EQ(ctrl->output_count(), 1);
}

TEST_F(DrawingWizardView, ACancelledSheetOrNoViewCreatesNothing) {
  sheets.push_back([](DrawingWizardSteps&) { return false; });
  EXPECT_EQ(insert(), std::vector<HRESULT>{S_FALSE});
  lend_window = false;
  EXPECT_EQ(insert(), std::vector<HRESULT>{S_FALSE});
  // An existing drawing whose second sheet is cancelled keeps no ports.
  use_fake_drawing();
  drawing.variable("v1", 1);
  lend_window = true;
  sheets.push_back([](DrawingWizardSteps& steps) {
    steps.choose_existing(true);
    steps.set_path("/data/bracket.igr");
    return steps.finish_first();
  });
  sheets.push_back([](DrawingWizardSteps& steps) {
    steps.open_ports();
    steps.set_port_count(false, 2);
    return false;
  });
  EXPECT_EQ(insert(), (std::vector<HRESULT>{S_OK, S_OK, S_FALSE}));
  EXPECT_EQ(ctrl->input_count(), 0);
}

}  // namespace
}  // namespace drawing_test
