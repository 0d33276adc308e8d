// Insert > Graph > 3-D Plot Wizard from the program window: the wizard's pages open over the
// worksheet; Finish puts the plot the pages describe around the expression being edited, and
// Cancel leaves the expression as it was.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "desktop/child_frame.h"
#include "desktop/plot3d_wizard.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "platform/dispatch.h"
#include "platform/bstr.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace {

constexpr int kPlotWizard = 641;
constexpr DISPID kModel = 77;

class PlotWizardWindow : public desk::testing::ProgramWindowFixture {
 protected:
  CTessaryView& view() { return *frame().active_child()->view(); }
  // A new equation holding `name`, still being edited.
  eqRegion* type_name(const char* name) {
    const shpPoint w = view().core_view().doc_to_window({60, 60});
    QTest::mouseClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(w.x, w.y));
    QTest::keyClicks(view().viewport(), QString::fromLatin1(name));
    QApplication::processEvents();
    return first_equation();
  }
  // Insert > Graph > 3-D Plot Wizard with `act` working the wizard; false when no wizard showed.
  bool run_wizard(const std::function<void(desk::Plot3DWizard&)>& act) {
    bool shown = false;
    run_with_dialogs(kPlotWizard, [&](QWidget* modal) {
      auto* wizard = qobject_cast<desk::Plot3DWizard*>(modal);
      if (wizard == nullptr) return;
      shown = true;
      act(*wizard);
    });
    return shown;
  }
  // A property of the hosted plot (`model` true: of its model 0) by name.
  static ts::Variant plot_value(CLWItem& plot, const char* name, bool model) {
    ts::ComPtr<IDispatch> d;
    EXPECT_EQ(plot.control()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(d.ReleaseAndGetAddressOf())), S_OK);
    ts::Variant out;
    if (!d) return out;
    if (model) {
      ts::Variant index;
      index.vt = VT_I2;
      index.iVal = 0;
      DISPPARAMS args{&index, nullptr, 1, 0};
      ts::Variant m;
      EXPECT_EQ(d->Invoke(kModel, IID_NULL, 0, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &args, &m, nullptr, nullptr), S_OK);
      if (m.vt != VT_DISPATCH || m.pdispVal == nullptr) return out;
      d = ts::ComPtr<IDispatch>(m.pdispVal);
    }
    std::u16string wide(name, name + std::char_traits<char>::length(name));
    OLECHAR* names[] = {wide.data()};
    DISPID id = 0;
    if (FAILED(d->GetIDsOfNames(IID_NULL, names, 1, 0, &id))) return out;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(d->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &out, nullptr, nullptr), S_OK) << name;
    return out;
  }
};

TEST_F(PlotWizardWindow, FinishPutsTheChosenPlotAroundTheExpression) {
  eqRegion* eq = type_name("M");
  ASSERT_NE(eq, nullptr);
  bool contour_page = false, preview = false;
  ASSERT_TRUE(run_wizard([&](desk::Plot3DWizard& wizard) {
    // Plot type: contour plot; the drawing style page offers Finish and the numbered contours.
    wizard.type_group()->button(1)->click();
    wizard.next_button()->click();
    contour_page = wizard.finish_button()->isEnabled() && !wizard.next_button()->isEnabled() &&
                   wizard.numbered_box()->isVisible();
    wizard.style_group()->button(1)->click();
    wizard.numbered_box()->click();
    preview = !wizard.preview_image().isNull();
    wizard.finish_button()->click();
  }));
  EXPECT_TRUE(contour_page);
  EXPECT_TRUE(preview) << "the preview drew nothing";
  ASSERT_EQ(regions(), 1);
  ASSERT_EQ(eq->topNode()->kind(), nk::LOOMWORK);
  const tree* input = component_port(eq->topNode(), 0, component_side::INPUTS);
  ASSERT_NE(input, nullptr);
  EXPECT_STREQ(input->text_or_empty(), "M");
  CLWItem* plot = hosted_component(eq);
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot->class_name(), "Orvantis.Plot3D.1");
  EXPECT_EQ(plot_value(*plot, "ViewAs", true).iVal, 1);
  EXPECT_NE(plot_value(*plot, "NumberedContoursZ", true).boolVal, 0);
  EXPECT_NE(plot_value(*plot, "FillZContours", true).boolVal, 0);
  EXPECT_FLOAT_EQ(plot_value(*plot, "Twist", false).fltVal, -10.0f);
  // One step back takes the plot away and gives the expression back.
  frame().active_document()->undo_manager().UndoTo();
  eq = first_equation();
  ASSERT_NE(eq, nullptr);
  EXPECT_EQ(eq->topNode()->kind(), nk::NAME);
}

TEST_F(PlotWizardWindow, ALitSurfaceComesFromTheColouringPage) {
  ASSERT_NE(type_name("S"), nullptr);
  bool colour_enabled = true;
  ASSERT_TRUE(run_wizard([&](desk::Plot3DWizard& wizard) {
    wizard.next_button()->click();  // a surface
    wizard.style_group()->button(1)->click();
    wizard.next_button()->click();
    wizard.colouring_group()->button(1)->click();
    colour_enabled = wizard.finish_button()->isEnabled();
    wizard.finish_button()->click();
  }));
  EXPECT_TRUE(colour_enabled);
  CLWItem* plot = first_component();
  ASSERT_NE(plot, nullptr);
  EXPECT_EQ(plot_value(*plot, "ViewAs", true).iVal, 0);
  EXPECT_EQ(plot_value(*plot, "PolygonColormap", true).boolVal, 0);
  EXPECT_NE(plot_value(*plot, "Lighting", false).boolVal, 0);
}

TEST_F(PlotWizardWindow, CancelLeavesTheExpression) {
  eqRegion* eq = type_name("M");
  ASSERT_NE(eq, nullptr);
  ASSERT_TRUE(run_wizard([](desk::Plot3DWizard& wizard) { wizard.reject(); }));
  EXPECT_EQ(regions(), 1);
  ASSERT_EQ(eq->topNode()->kind(), nk::NAME);
  EXPECT_STREQ(eq->topNode()->text_or_empty(), "M");
  EXPECT_EQ(hosted_component(eq), nullptr);
}

}  // namespace
