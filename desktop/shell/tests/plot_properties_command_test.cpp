// The worksheet window's properties commands on a hosted 3-D plot open the plot's own sheet,
// whose OK applies to the plot and marks the worksheet changed; another component keeps the
// general component sheet, and the 3-D plot format command is offered for plots only.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDoubleSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <functional>
#include <string>

#include "desktop/component_dialogs.h"
#include "desktop/plot3d_general_page_view.h"
#include "desktop/plot3d_property_sheet.h"
#include "desktop/plot3d_window_services.h"
#include "sheetcore/site_services.h"
#include "desktop/when_modal.h"
#include "platform/class_table.h"
#include "platform/dispatch.h"
#include "platform/guid.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "shell_fixture.h"
#include "test_control/scale_control.h"

namespace plot_properties_command {

using desk::testing::when_modal;

constexpr DISPID kRotationId = 5;

class PlotPropertiesCommand : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    start();
    desk::install_plot3d_window_services(*host().site_services(), &frame());
  }
  void TearDown() override {
    desk::remove_plot3d_window_services(*host().site_services());
    ShellFixture::TearDown();
  }
  docDocument& core() { return *frame().active_document()->core(); }

  // A component equation hosting `prog_id`, the current region unless `only_selected` (then it
  // is the one selected region).
  eqRegion* add_component(const char* prog_id, int top, bool only_selected = false) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->setBox(shpBox(40, top, 300, top + 240, 40, top));
    core().insert_region(eq, 1, false, false);
    EXPECT_TRUE(eq->make_component_from_expression(prog_id)) << prog_id;
    if (only_selected) {
      core().go_into_limbo();
      core().set_marked_run(eq, eq);
    } else {
      core().set_current_region(eq);
    }
    core().document_changed(0);
    return eq;
  }
  static IUnknown* control_of(eqRegion* eq) {
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    return item != nullptr && item->component_item() != nullptr ? item->component_item()->control() : nullptr;
  }
  static double rotation(eqRegion* eq) {
    ts::ComPtr<IDispatch> dispatch;
    IUnknown* control = control_of(eq);
    if (control == nullptr ||
        FAILED(control->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf()))))
      return -1;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    ts::Variant r;
    EXCEPINFO e{};
    uint32_t arg = 0;
    if (dispatch->Invoke(kRotationId, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &r, &e, &arg) != S_OK) return -1;
    return r.change_type(VT_R8) == S_OK ? r.dblVal : -1;
  }
  // The plot's sheet answered: the rotation typed on its first page, then OK or Cancel.
  void answer_plot_sheet(double angle, bool ok) {
    when_modal<desk::Plot3DPropertySheet>([this, angle, ok](desk::Plot3DPropertySheet& sheet) {
      ++plot_sheets;
      auto* general = qobject_cast<desk::Plot3DGeneralPageView*>(sheet.tabs()->currentWidget());
      if (general != nullptr) {
        general->angle(0)->setValue(angle);
        Q_EMIT general->angle(0)->editingFinished();
      }
      if (ok) sheet.accept();
      else sheet.reject();
    });
  }
  int plot_sheets = 0;
};

TEST_F(PlotPropertiesCommand, EachPropertiesCommandOpensThePlotsOwnSheetAndOkApplies) {
  for (const char* command : {"IDM_COMPONENT_PROPERTIES", "IDM_3DFORMAT"}) {
    SCOPED_TRACE(command);
    for (const bool only_selected : {false, true}) {
      eqRegion* eq = add_component(eqRegion::kPlot3DControl, 40 + 300 * plot_sheets, only_selected);
      ASSERT_NE(control_of(eq), nullptr) << "the 3-D plot module is not registered";
      ASSERT_FALSE(core().is_changed());
      const int before = plot_sheets;
      answer_plot_sheet(75, true);
      ASSERT_TRUE(frame().run_command(command)) << "selected only: " << only_selected;
      EXPECT_EQ(plot_sheets, before + 1);
      EXPECT_NEAR(rotation(eq), 75.0, 1e-4);
      EXPECT_TRUE(core().is_changed()) << "the worksheet is to be saved again";
    }
  }
}

TEST_F(PlotPropertiesCommand, RegionMenuPropertiesOnThePlotOpensItsSheet) {
  eqRegion* eq = add_component(eqRegion::kPlot3DControl, 40);
  auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
  ASSERT_NE(item, nullptr);
  answer_plot_sheet(75, true);
  EXPECT_EQ(item->context_command(580), 1);
  EXPECT_EQ(plot_sheets, 1);
  EXPECT_NEAR(rotation(eq), 75.0, 1e-4);
}

TEST_F(PlotPropertiesCommand, APlotHostedByItsClassIdIsStillOfferedThePlotFormat) {
  CLSID plot{};
  ASSERT_EQ(ts::clsid_from_progid(eqRegion::kPlot3DControl, &plot), S_OK);
  const std::string by_id = ts::format_guid(plot);
  eqRegion* eq = add_component(by_id.c_str(), 40);
  ASSERT_NE(control_of(eq), nullptr);
  answer_plot_sheet(60, true);
  EXPECT_TRUE(frame().run_command("IDM_3DFORMAT"));
  EXPECT_EQ(plot_sheets, 1);
  EXPECT_NEAR(rotation(eq), 60.0, 1e-4);
}

TEST_F(PlotPropertiesCommand, CancelledPlotSheetChangesNothing) {
  eqRegion* eq = add_component(eqRegion::kPlot3DControl, 40);
  const double before = rotation(eq);
  answer_plot_sheet(20, false);
  EXPECT_FALSE(frame().run_command("IDM_COMPONENT_PROPERTIES"));
  EXPECT_EQ(plot_sheets, 1);
  EXPECT_NEAR(rotation(eq), before, 1e-9);
  EXPECT_FALSE(core().is_changed());
}

TEST_F(PlotPropertiesCommand, AnotherComponentKeepsTheGeneralSheetAndHasNoPlotFormat) {
  add_component(PROGID_TestScaleControl, 40);
  EXPECT_FALSE(frame().run_command("IDM_3DFORMAT"));
  int general_sheets = 0;
  when_modal<desk::ComponentPropertiesDialog>([&](desk::ComponentPropertiesDialog& sheet) {
    ++general_sheets;
    sheet.reject();
  });
  EXPECT_FALSE(frame().run_command("IDM_COMPONENT_PROPERTIES"));
  EXPECT_EQ(general_sheets, 1);
  EXPECT_EQ(plot_sheets, 0);
}

}  // namespace plot_properties_command
