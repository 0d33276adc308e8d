// The 3-D plot's insertion wizard as a container runs it: it shows its pages through the window
// services lent to it, names the plot control on Finish, and sets the new plot up from the
// choices; cancelled, or given another object, it changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "lwfc/service_table.h"
#include "plot3d/plot3d_control_ids.h"
#include "plot3d/plot_window_services.h"
#include "plot3d_control.h"
#include "plot_wizard_class.h"

namespace plot3d {
namespace {

// Another container's control: no plot of this module.
class OtherControl final : public CLWOleControl {
 public:
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
  bool OnExecStep() override { return true; }
};

class InsertionWizard : public ::testing::Test {
 protected:
  void SetUp() override {
    void* made = nullptr;
    ASSERT_EQ(create_plot_wizard(nullptr, ILWWizard::iid, &made), S_OK);
    wizard.Attach(static_cast<ILWWizard*>(made));
  }
  // Lends the wizard a window layer whose pages end with `answer` (none: cancelled).
  void lend_pages(std::optional<pages::WizardChoices> answer) {
    Plot3DWizardWindows windows;
    windows.wizard = [this, answer](pages::WizardChoices& choices) {
      ++shown;
      if (!answer) return false;
      choices = *answer;
      return true;
    };
    ts::ComPtr<ILWWizardServices> lend;
    ASSERT_EQ(wizard->QueryInterface(ILWWizardServices::iid, reinterpret_cast<void**>(lend.ReleaseAndGetAddressOf())), S_OK);
    lend->SetWizardServices(lwfc::make_service_table(std::move(windows)).Get());
  }
  // The choices of a finished wizard applied to a new plot.
  ts::ComPtr<Plot3DControl> finished_plot(const pages::WizardChoices& choices) {
    lend_pages(choices);
    CLSID chosen{};
    EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_OK);
    EXPECT_EQ(chosen, kPlot3DControlClass.clsid);
    ts::ComPtr<Plot3DControl> plot(new Plot3DControl);
    EXPECT_EQ(wizard->PreInitObject(static_cast<ILWObject*>(plot.Get())), S_OK);
    return plot;
  }
  static PropertyValue model_value(Plot3DControl& plot, const char* name) {
    return ModelProperties(*plot.plot().models.find(0)).get(*ModelProperties::id_of(name));
  }
  static bool model_flag(Plot3DControl& plot, const char* name) {
    const PropertyValue v = model_value(plot, name);
    return std::holds_alternative<int32_t>(v) ? std::get<int32_t>(v) != 0 : std::get<bool>(v);
  }
  static double degrees(double radians) { return std::round(radians / kViewDegree * 1000) / 1000; }

  ts::ComPtr<ILWWizard> wizard;
  int shown = 0;
};

TEST_F(InsertionWizard, IsCancelledWithoutPagesToShowOrWhenTheUserCancels) {
  CLSID chosen{};
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
  EXPECT_EQ(chosen, CLSID{});
  lend_pages(std::nullopt);
  EXPECT_EQ(wizard->InvokeWizard(0, &chosen), S_FALSE);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(chosen, CLSID{});
}

TEST_F(InsertionWizard, SideBySideBarsTurnTheNewPlotAndKeepItsTilt) {
  pages::WizardChoices bars;
  bars.plotType = 3;
  bars.style = 2;
  bars.colouring = 0;
  const ts::ComPtr<Plot3DControl> plot = finished_plot(bars);
  EXPECT_EQ(model_value(*plot, "ViewAs"), PropertyValue(int32_t{4}));
  EXPECT_EQ(model_value(*plot, "BarPlotLayout"), PropertyValue(int32_t{2}));
  EXPECT_TRUE(model_flag(*plot, "SpectrumY"));
  EXPECT_EQ(degrees(plot->plot().view.twist), 90);
  EXPECT_EQ(degrees(plot->plot().view.tilt), 35);
  EXPECT_FALSE(plot->plot().lighting);
}

TEST_F(InsertionWizard, ALitWhiteSurfaceSwitchesTheLightsOn) {
  pages::WizardChoices surface;
  surface.plotType = 0;
  surface.style = 1;
  surface.colouring = 1;
  const ts::ComPtr<Plot3DControl> plot = finished_plot(surface);
  EXPECT_EQ(model_value(*plot, "ViewAs"), PropertyValue(int32_t{0}));
  EXPECT_TRUE(model_flag(*plot, "DrawFilledPolygons"));
  EXPECT_FALSE(model_flag(*plot, "PolygonColormap"));
  EXPECT_EQ(model_value(*plot, "PolygonColor"), PropertyValue(static_cast<int32_t>(0xFFFFFFFFu)));
  EXPECT_TRUE(plot->plot().lighting);
  EXPECT_EQ(degrees(plot->plot().view.twist), -10);
  EXPECT_EQ(degrees(plot->plot().view.rotation), 0);
}

TEST_F(InsertionWizard, NumberedContoursAreSetForTheContourPlot) {
  pages::WizardChoices contour;
  contour.plotType = 1;
  contour.style = 1;
  contour.numberedContours = true;
  contour.colouring = 0;
  const ts::ComPtr<Plot3DControl> plot = finished_plot(contour);
  EXPECT_EQ(model_value(*plot, "ViewAs"), PropertyValue(int32_t{1}));
  EXPECT_TRUE(model_flag(*plot, "NumberedContoursZ"));
  EXPECT_TRUE(model_flag(*plot, "FillZContours"));
}

TEST_F(InsertionWizard, AnotherObjectIsLeftAsItIs) {
  pages::WizardChoices points;
  points.plotType = 4;
  points.colouring = 2;
  lend_pages(points);
  CLSID chosen{};
  ASSERT_EQ(wizard->InvokeWizard(0, &chosen), S_OK);
  ts::ComPtr<OtherControl> other(new OtherControl);
  EXPECT_EQ(wizard->PreInitObject(static_cast<ILWObject*>(other.Get())), S_FALSE);
}

}  // namespace
}  // namespace plot3d
