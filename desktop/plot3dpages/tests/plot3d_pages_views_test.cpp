// The bitmap export dialog and the floating-point spin on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "desktop/plot3d_bitmap_dialog.h"
#include "desktop/plot3d_float_spin.h"
#include "desktop/plot3d_wizard.h"
#include "desktop/plot3d_colour_button.h"
#include "desktop/plot3d_lighting_page_view.h"
#include "desktop/plot3d_general_page_view.h"
#include "desktop/plot3d_advanced_page_view.h"
#include "desktop/plot3d_quick_plot_page_view.h"
#include "desktop/plot3d_back_planes_page_view.h"
#include "desktop/plot3d_axes_page_view.h"
#include "desktop/plot3d_special_page_view.h"
#include "desktop/plot3d_appearance_page_view.h"
#include "plot3d/pages/axes_page.h"
#include <QLabel>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTabBar>
#include "testsupport/scoped_home.h"
#include <QPointer>
#include "desktop/plot3d_property_sheet.h"
#include "desktop/plot3d_title_page_view.h"
#include <QLineEdit>
#include <QTabWidget>
#include "desktop/test_app.h"

namespace {

TEST(Plot3DBitmapDialog, OkWithoutChangesGives600DpiAnd24Bits) {
  desk::test_app();
  desk::Plot3DBitmapDialog dialog;
  EXPECT_EQ(dialog.resolution_group()->checkedId(), 2);
  EXPECT_EQ(dialog.depth_group()->checkedId(), 2);
  EXPECT_EQ(dialog.resolution_group()->button(2)->text(), "600 dots per inch");
  dialog.accept();
  EXPECT_EQ(dialog.model().choice().dotsPerInch, 600);
  EXPECT_EQ(dialog.model().choice().bitsPerPixel, 24);
}

TEST(Plot3DBitmapDialog, CheckedButtonsBecomeTheChoice) {
  desk::test_app();
  desk::Plot3DBitmapDialog dialog;
  dialog.show();
  QTest::mouseClick(dialog.resolution_group()->button(1), Qt::LeftButton);
  QTest::mouseClick(dialog.depth_group()->button(1), Qt::LeftButton);
  dialog.accept();
  EXPECT_EQ(dialog.model().resolution(), 300);
  EXPECT_EQ(dialog.model().bits_per_pixel(), 16);
}

TEST(Plot3DBitmapDialog, AskAnswersNothingWhenCancelled) {
  desk::test_app();
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<desk::Plot3DBitmapDialog*>(w)) d->reject();
    }
  });
  EXPECT_FALSE(desk::Plot3DBitmapDialog::ask(nullptr).has_value());
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* d = qobject_cast<desk::Plot3DBitmapDialog*>(w)) d->accept();
    }
  });
  const auto choice = desk::Plot3DBitmapDialog::ask(nullptr);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->dotsPerInch, 600);
}

TEST(Plot3DFloatSpin, ArrowKeysStepTheEdit) {
  desk::test_app();
  desk::Plot3DFloatSpin spin;
  spin.show();
  spin.set_text("0.1");
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.text(), "0.2");
  spin.set_text("10");
  QTest::keyClick(&spin, Qt::Key_Up);
  EXPECT_EQ(spin.text(), "10.0");
  EXPECT_EQ(spin.position(), 100);
  spin.set_text("abc");
  spin.set_position(10);
  spin.stepBy(1);
  EXPECT_EQ(spin.text(), "1.1");
}

}  // namespace

namespace {

int drawn_pixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
  return n;
}

TEST(Plot3DWizardView, PagesFollowThePlotTypeAndThePreviewRedraws) {
  desk::test_app();
  desk::Plot3DWizard wizard;
  wizard.show();
  EXPECT_FALSE(wizard.finish_button()->isEnabled()) << "no Finish on the first page";
  EXPECT_FALSE(wizard.back_button()->isEnabled());
  ASSERT_FALSE(wizard.preview_image().isNull());
  const int surface = drawn_pixels(wizard.preview_image());
  EXPECT_GT(surface, 100) << "the surface sample is drawn";

  wizard.type_group()->button(1)->click();
  EXPECT_EQ(wizard.model().choices.plotType, 1);
  wizard.next_button()->click();
  EXPECT_TRUE(wizard.finish_button()->isEnabled()) << "a contour plot finishes on the style page";
  EXPECT_FALSE(wizard.next_button()->isEnabled());
  EXPECT_TRUE(wizard.numbered_box()->isVisible());
  EXPECT_FALSE(wizard.symbol_box()->isVisible());
  EXPECT_EQ(wizard.style_group()->button(1)->text(), "Filled contours");
  wizard.style_group()->button(1)->click();
  EXPECT_EQ(wizard.model().choices.style, 1);
  EXPECT_NE(wizard.preview_image(), QImage()) << "the preview follows the choices";
  EXPECT_GT(drawn_pixels(wizard.preview_image()), 1000) << "filled contours cover the preview";

  wizard.back_button()->click();
  wizard.type_group()->button(4)->click();
  wizard.next_button()->click();
  EXPECT_TRUE(wizard.symbol_box()->isVisible());
  EXPECT_TRUE(wizard.next_button()->isEnabled()) << "data points go on to the colouring";
  wizard.next_button()->click();
  wizard.colouring_group()->button(2)->click();
  EXPECT_EQ(wizard.model().choices.colouring, 2);
  EXPECT_TRUE(wizard.finish_button()->isEnabled());
}

}  // namespace

namespace {

// A page whose apply is counted, for the sheet's protocol.
class CountingPage : public plot3d::pages::PlotPage {
 public:
  CountingPage() : PlotPage(plot3d::pages::PageIndex::advanced, nullptr) {}
  int applies = 0;
  HelpTopics help_topics() const override { return {{"a", "b"}, {"c", "d"}}; }

 protected:
  void apply_to_objects() override { ++applies; }
};

class CountingView : public desk::Plot3DPageView {
 public:
  CountingPage model;
  plot3d::pages::PlotPage& page() override { return model; }
  void show_values() override {}
  void store_model() override { model.command(); }
};

TEST(Plot3DPropertySheet, LeavingValidatesAndOkAppliesEveryShownPage) {
  desk::test_app();
  plot3d::pages::PlotViewSettings plot;
  plot.graphTitle = "Bowl";
  plot.graphTitlePosition = 1;
  plot3d::pages::TitlePage title(&plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* titleView = new desk::Plot3DTitlePageView(title);
  auto* other = new CountingView;
  auto* unseen = new CountingView;
  sheet.add_page(titleView, "Title");
  sheet.add_page(other, "Other");
  sheet.add_page(unseen, "Unseen");
  sheet.open_on(0);
  EXPECT_EQ(titleView->title_edit()->text(), "Bowl");
  EXPECT_TRUE(titleView->position_group()->button(1)->isChecked());

  titleView->title_edit()->setText(QString(101, 'a'));
  sheet.tabs()->setCurrentIndex(1);
  EXPECT_EQ(sheet.tabs()->currentIndex(), 0) << "a refused title keeps the page";
  EXPECT_FALSE(sheet.last_message().isEmpty());
  EXPECT_EQ(plot.graphTitle, "Bowl") << "switching pages writes nothing";

  titleView->title_edit()->setText("Saddle");
  titleView->position_group()->button(2)->click();
  sheet.tabs()->setCurrentIndex(1);
  EXPECT_EQ(sheet.tabs()->currentIndex(), 1);
  EXPECT_EQ(plot.graphTitle, "Bowl");
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(plot.graphTitle, "Saddle");
  EXPECT_EQ(plot.graphTitlePosition, 2);
  EXPECT_EQ(other->model.applies, 1);
  EXPECT_EQ(unseen->model.applies, 0) << "a page never shown is not applied";
}

}  // namespace

namespace {

TEST(Plot3DColourButton, QuickPickerSetsTheColourAndCloses) {
  desk::test_app();
  ts::testing::ScopedHome home;
  plot3d::pages::reset_colour_table();
  desk::Plot3DColourButton button("Fill");
  std::vector<plot3d::pages::Colour> updates;
  QObject::connect(&button, &desk::Plot3DColourButton::colourChanged, [&](plot3d::pages::Colour c) { updates.push_back(c); });
  button.show();
  button.set_colour(plot3d::pages::kDefaultButtonColour);
  EXPECT_TRUE(updates.empty()) << "the same colour sends no update";
  QPointer<desk::Plot3DQuickColourPicker> picker = button.open_picker(QPoint(10, 10));
  ASSERT_TRUE(picker);
  EXPECT_TRUE(picker->isVisible());
  picker->swatch(16)->click();  // red
  EXPECT_EQ(button.colour(), plot3d::pages::rgb(255, 0, 0));
  EXPECT_EQ(updates, std::vector<plot3d::pages::Colour>{plot3d::pages::rgb(255, 0, 0)});
  EXPECT_TRUE(button.model().changed);
  EXPECT_TRUE(QTest::qWaitFor([&] { return picker.isNull(); })) << "the picker closes after a pick";

  QPointer<desk::Plot3DQuickColourPicker> second = button.open_picker(QPoint(10, 10));
  QTest::keyClick(second.data(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return second.isNull(); })) << "Escape closes the picker";
  EXPECT_EQ(button.colour(), plot3d::pages::rgb(255, 0, 0));
}

}  // namespace

namespace {

TEST(Plot3DLightingPageView, PresetsTabsAndApply) {
  desk::test_app();
  plot3d::pages::PlotViewSettings plot;
  plot.lighting = true;
  plot.lights[0].emplace(0);
  plot3d::pages::LightingPage page(&plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DLightingPageView(page);
  sheet.add_page(view, "Lighting");
  sheet.open_on(0);
  EXPECT_TRUE(view->lighting_box()->isChecked());
  EXPECT_EQ(view->preset_box()->currentIndex(), -1);

  view->preset_box()->setCurrentIndex(4);
  Q_EMIT view->preset_box()->activated(4);
  EXPECT_EQ(page.preset_selection(), 4);
  EXPECT_EQ(view->ambient_button()->colour(), plot3d::pages::rgb(32, 32, 32));
  EXPECT_EQ(view->diffuse_button()->colour(), plot3d::pages::rgb(255, 0, 0)) << "light 1 of the preset";

  view->light_tabs()->setCurrentIndex(5);
  EXPECT_EQ(page.shown_tab(), 5);
  EXPECT_FALSE(view->diffuse_button()->isEnabled()) << "light 6 is off";
  view->on_button()->click();
  EXPECT_TRUE(view->diffuse_button()->isEnabled());
  EXPECT_EQ(view->preset_box()->currentIndex(), -1) << "a sixth light matches no preset";
  view->position_edit(1)->setText("2.5");
  Q_EMIT view->position_edit(1)->editingFinished();

  sheet.accept();
  ASSERT_TRUE(plot.lights[5].has_value()) << "the light turned on is created";
  EXPECT_EQ(plot.lights[5]->pos_y(), 2.5f);
  EXPECT_EQ(plot.ambientLight, plot3d::pages::rgb(32, 32, 32));
  EXPECT_EQ(plot.lights[1]->diffuse_colour(), plot3d::pages::rgb(0, 255, 0));

  view->lighting_box()->click();
  EXPECT_FALSE(view->preset_box()->isEnabled());
  EXPECT_FALSE(view->diffuse_button()->isEnabled());
}

}  // namespace

namespace {

TEST(Plot3DGeneralPageView, KindsPerTabAndFlatPlots) {
  desk::test_app();
  plot3d::PlotModel a, b;
  b.view_kind = static_cast<int>(plot3d::ViewAs::contour);
  plot3d::pages::PlotViewSettings plot;
  plot.rotation = 20;
  plot3d::pages::GeneralPage page({&a, &b}, &plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DGeneralPageView(page);
  sheet.add_page(view, "General");
  sheet.open_on(0);
  EXPECT_DOUBLE_EQ(view->angle(0)->value(), 20.0);
  EXPECT_TRUE(view->kind_group()->button(0)->isChecked());
  EXPECT_TRUE(view->angle(0)->isEnabled());

  view->kind_group()->button(1)->click();  // the first model becomes a contour plot too
  EXPECT_FALSE(view->angle(0)->isEnabled()) << "only flat plots: no view angles";
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_TRUE(view->kind_group()->button(1)->isChecked());
  view->model_tabs()->setCurrentIndex(0);
  EXPECT_TRUE(view->kind_group()->button(1)->isChecked()) << "the changed kind is kept per tab";

  view->kind_group()->button(0)->click();
  view->angle(1)->setValue(181);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_EQ(view->model_tabs()->currentIndex(), 0) << "a tilt of 181 keeps the tab";
  view->angle(1)->setValue(45);
  Q_EMIT view->angle(1)->editingFinished();
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(plot.tilt, 45);
  EXPECT_EQ(a.view_as(), plot3d::ViewAs::surface);
  EXPECT_EQ(b.view_as(), plot3d::ViewAs::contour);
}

}  // namespace

namespace {

TEST(Plot3DAdvancedPageView, ModelTabsAndApply) {
  desk::test_app();
  plot3d::PlotModel a, b;
  a.Shininess = 20;
  b.view_kind = static_cast<int>(plot3d::ViewAs::contour);
  plot3d::pages::PlotViewSettings plot;
  plot3d::pages::AdvancedPage page({&a, &b}, &plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DAdvancedPageView(page);
  sheet.add_page(view, "Advanced");
  sheet.open_on(0);
  EXPECT_EQ(view->shininess()->value(), 20);
  EXPECT_EQ(view->colormap()->count(), 2);
  view->transparency()->setValue(50);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_FALSE(view->shininess()->isEnabled()) << "a contour plot has no shininess";
  view->model_tabs()->setCurrentIndex(0);
  EXPECT_EQ(view->transparency()->value(), 50);
  view->shininess()->setValue(200);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_EQ(view->model_tabs()->currentIndex(), 0) << "a shininess of 200 keeps the tab";
  view->shininess()->setValue(64);
  view->perspective()->click();
  EXPECT_EQ(view->viewing_distance()->isEnabled(), view->perspective()->isChecked());
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(a.Shininess, 64);
  EXPECT_EQ(a.PolygonColor >> 24, 128u);
  EXPECT_EQ(plot.perspectiveView, view->perspective()->isChecked());
}

}  // namespace

namespace {

TEST(Plot3DQuickPlotPageView, RangesWithPiAndOneVariable) {
  desk::test_app();
  plot3d::PlotModel a, b;
  a.IsQuickplot = 1;
  a.quickPlot = std::make_unique<plot3d::QuickPlotData>();
  a.quickPlot->variables = 1;
  plot3d::pages::QuickPlotPage page({&a, &b}, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DQuickPlotPageView(page);
  sheet.add_page(view, "QuickPlot");
  sheet.open_on(0);
  EXPECT_FALSE(view->range_edit(2)->isEnabled()) << "a function of one variable";
  EXPECT_EQ(view->first_label()->text(), "Variable");
  view->range_edit(1)->setText("2*pi");
  view->intervals(0)->setValue(0);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_EQ(view->model_tabs()->currentIndex(), 0) << "0 intervals keep the tab";
  view->intervals(0)->setValue(30);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_EQ(view->model_tabs()->currentIndex(), 1);
  EXPECT_TRUE(view->range_edit(2)->isEnabled());
  sheet.accept();
  ASSERT_TRUE(a.quickPlot);
  EXPECT_DOUBLE_EQ(a.quickPlot->U1, 6.283185307179586);
  EXPECT_EQ(a.quickPlot->M, 31);
}

}  // namespace

namespace {

TEST(Plot3DBackPlanesPageView, PlanesWeightsAndColours) {
  desk::test_app();
  plot3d::pages::AxesBox box;
  plot3d::pages::BackPlanesPage page({&box.xy, &box.yz, &box.xz}, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DBackPlanesPageView(page);
  sheet.add_page(view, "Back planes");
  sheet.open_on(0);
  using V = desk::Plot3DBackPlanesPageView;
  EXPECT_EQ(view->weight(V::hSubdivisionWeight)->text(), "0.5");
  EXPECT_FALSE(view->colour(V::fillColour)->isEnabled());
  view->check(V::fill)->click();
  EXPECT_TRUE(view->colour(V::fillColour)->isEnabled());
  view->weight(V::hSubdivisionWeight)->stepBy(1);
  EXPECT_EQ(view->weight(V::hSubdivisionWeight)->text(), "0.6");
  view->check(V::vGrid)->click();
  view->weight(V::vGridWeight)->set_text("12");
  view->plane_tabs()->setCurrentIndex(2);
  EXPECT_EQ(view->plane_tabs()->currentIndex(), 0) << "a weight of 12 keeps the tab";
  view->weight(V::vGridWeight)->set_text("2");
  view->plane_tabs()->setCurrentIndex(2);
  EXPECT_EQ(view->plane_tabs()->currentIndex(), 2);
  sheet.accept();
  EXPECT_TRUE(box.xy.Fill);
  EXPECT_EQ(box.xy.HorizontalSubdivisionWeight, 6);
  EXPECT_TRUE(box.xy.grid.ShowVerticalGridLines);
  EXPECT_EQ(box.xy.grid.VerticalGridLineWeight, 20);
}

}  // namespace

namespace {

TEST(Plot3DAxesPageView, ThreeStateGridAndRange) {
  desk::test_app();
  plot3d::pages::AxesBox box;
  box.xy.grid.ShowHorizontalGridLines = true;  // X's planes differ
  plot3d::pages::AxesPage page(&box, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DAxesPageView(page);
  sheet.add_page(view, "Axes");
  sheet.open_on(0);
  EXPECT_EQ(view->grid_lines()->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(view->grid_colour()->isEnabled());
  view->grid_lines()->click();
  EXPECT_EQ(view->grid_lines()->checkState(), Qt::Checked) << "indeterminate becomes checked";
  view->grid_lines()->click();
  EXPECT_EQ(view->grid_lines()->checkState(), Qt::Unchecked);
  EXPECT_FALSE(view->grid_colour()->isEnabled());
  view->grid_lines()->click();
  EXPECT_FALSE(view->minimum()->isEnabled()) << "automatic scale";
  view->auto_scale()->click();
  EXPECT_TRUE(view->minimum()->isEnabled());
  view->minimum()->setText("5");
  view->maximum()->setText("5");
  view->axis_tabs()->setCurrentIndex(1);
  EXPECT_EQ(view->axis_tabs()->currentIndex(), 0) << "the maximum must exceed the minimum";
  view->maximum()->setText("9");
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_TRUE(box.xy.grid.ShowHorizontalGridLines);
  EXPECT_TRUE(box.xz.grid.ShowVerticalGridLines);
  EXPECT_EQ(box.axes[0].MaxVal, 9);
  EXPECT_FALSE(box.axes[0].AutoScaleAxis);
}

}  // namespace

namespace {

TEST(Plot3DSpecialPageView, DirectionsAndBars) {
  desk::test_app();
  plot3d::PlotModel surface, bars;
  bars.view_kind = static_cast<int>(plot3d::ViewAs::bar);
  plot3d::pages::SpecialPage page({&surface, &bars}, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DSpecialPageView(page);
  sheet.add_page(view, "Special");
  sheet.open_on(0);
  EXPECT_EQ(view->direction()->currentIndex(), 2);
  EXPECT_FALSE(view->bar_layout()->button(0)->isEnabled());
  view->direction()->setCurrentIndex(0);
  view->draw()->click();
  view->direction()->setCurrentIndex(1);
  EXPECT_FALSE(view->draw()->isChecked());
  view->direction()->setCurrentIndex(0);
  EXPECT_TRUE(view->draw()->isChecked()) << "each direction keeps its values";
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_TRUE(view->bar_layout()->button(0)->isEnabled());
  EXPECT_FALSE(view->draw()->isEnabled());
  view->bar_layout()->button(2)->click();
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_TRUE(surface.flag(plot3d::Flag::DrawXContours3D));
  EXPECT_EQ(bars.BarPlotLayout, 2);
}

}  // namespace

namespace {

TEST(Plot3DAppearancePageView, FillLinesAndColour) {
  desk::test_app();
  plot3d::PlotModel surface, contour;
  surface.PolygonColor = 0x80FF0000u;
  surface.set_flag(plot3d::Flag::DrawFilledPolygons, true);
  contour.view_kind = static_cast<int>(plot3d::ViewAs::contour);
  plot3d::pages::AppearancePage page({&surface, &contour}, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DAppearancePageView(page);
  sheet.add_page(view, "Appearance");
  sheet.open_on(0);
  EXPECT_TRUE(view->fill_style()->button(0)->isChecked());
  view->fill_style()->button(2)->click();
  view->line_style()->button(0)->click();
  EXPECT_TRUE(view->hidden_lines()->isEnabled()) << "no fill and lines: hidden lines can be removed";
  view->fill_style()->button(0)->click();
  view->fill_colour()->set_colour(0x00FF00);
  view->model_tabs()->setCurrentIndex(1);
  EXPECT_FALSE(view->points()->isEnabled()) << "a contour plot has no points";
  EXPECT_FALSE(view->fill_style()->button(0)->isEnabled());
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(surface.PolygonColor, 0x8000FF00u) << "the alpha byte stays";
  EXPECT_TRUE(surface.flag(plot3d::Flag::DrawLines));
}

}  // namespace

namespace {

// The pages' owner takes their values after a changed page applied: its refusal keeps the sheet
// open with its message; an unchanged sheet does not ask it.
TEST(Plot3DPropertySheet, OwnerTakesChangedPagesAndMayRefuse) {
  desk::test_app();
  plot3d::pages::PlotViewSettings plot;
  plot3d::pages::TitlePage title(&plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = new desk::Plot3DTitlePageView(title);
  sheet.add_page(view, "Title");
  int asked = 0;
  bool refuse = true;
  sheet.set_after_apply([&](std::string* message) {
    ++asked;
    if (refuse) *message = "not now";
    return !refuse;
  });
  sheet.open_on(0);
  EXPECT_TRUE(sheet.apply_all());
  EXPECT_EQ(asked, 0) << "nothing changed";

  QTest::keyClicks(view->title_edit(), "Bowl");
  sheet.accept();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.last_message(), "not now");
  refuse = false;
  QTest::keyClicks(view->title_edit(), "!");
  sheet.accept();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(plot.graphTitle, "Bowl!");
}

}  // namespace
