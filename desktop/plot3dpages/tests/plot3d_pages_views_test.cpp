// The bitmap export dialog and the floating-point spin on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <functional>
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
#include "desktop/plot3d_general_page_view.h"
#include "plot3d/pages/axes_page.h"
#include <QLabel>
#include <QSpinBox>
#include <QDoubleSpinBox>
#include <QTabBar>
#include "testsupport/scoped_home.h"
#include <QPointer>
#include "desktop/plot3d_property_sheet.h"
#include "desktop/plot3d_page_views.h"
#include "plot3d/pages/advanced_page.h"
#include "plot3d/pages/appearance_page.h"
#include "plot3d/pages/back_planes_page.h"
#include "plot3d/pages/lighting_page.h"
#include "plot3d/pages/quick_plot_page.h"
#include "plot3d/pages/special_page.h"
#include "plot3d/pages/title_page.h"
#include <QLineEdit>
#include <QTabWidget>
#include "desktop/test_app.h"

namespace {

// The view's control of that name and type; a failure when there is none.
template <class W>
W* named(QObject* view, const char* name) {
  W* w = view->findChild<W*>(QString::fromLatin1(name));
  if (w == nullptr) ADD_FAILURE() << "no control named " << name;
  return w;
}

}  // namespace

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
  auto* titleView = desk::make_plot3d_page_view(title);
  auto* other = new CountingView;
  auto* unseen = new CountingView;
  sheet.add_page(titleView, "Title");
  sheet.add_page(other, "Other");
  sheet.add_page(unseen, "Unseen");
  auto* titleEdit = named<QLineEdit>(titleView, "title");
  auto* position = named<QButtonGroup>(titleView, "position");
  sheet.open_on(0);
  EXPECT_EQ(titleEdit->text(), "Bowl");
  EXPECT_TRUE(position->button(1)->isChecked());

  titleEdit->setText(QString(101, 'a'));
  sheet.tabs()->setCurrentIndex(1);
  EXPECT_EQ(sheet.tabs()->currentIndex(), 0) << "a refused title keeps the page";
  EXPECT_FALSE(sheet.last_message().isEmpty());
  EXPECT_EQ(plot.graphTitle, "Bowl") << "switching pages writes nothing";

  titleEdit->setText("Saddle");
  position->button(2)->click();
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

// The Help button asks for the page in front, whose own topic names the title page's.
TEST(Plot3DPropertySheet, HelpShowsThePageInFront) {
  desk::test_app();
  plot3d::pages::PlotViewSettings plot;
  plot3d::pages::TitlePage title(&plot, nullptr);
  desk::Plot3DPropertySheet sheet;
  sheet.add_page(new CountingView, "Other");
  sheet.add_page(desk::make_plot3d_page_view(title), "Title");
  sheet.open_on(1);
  EXPECT_FALSE(sheet.help_button()->isEnabled()) << "no help to show yet";
  std::vector<std::string> asked;
  sheet.set_help([&](const plot3d::pages::PlotPage& page) { asked.emplace_back(page.sheet_help_topic(false)); });
  ASSERT_TRUE(sheet.help_button()->isEnabled());
  sheet.help_button()->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], title.sheet_help_topic(false));
  EXPECT_NE(asked[0].find("Title"), std::string::npos) << asked[0];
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Lighting");
  auto* lighting = named<QCheckBox>(view, "lighting");
  auto* presets = named<QComboBox>(view, "presets");
  auto* ambient = named<desk::Plot3DColourButton>(view, "ambient");
  auto* diffuse = named<desk::Plot3DColourButton>(view, "diffuse");
  auto* tabs = named<QTabBar>(view, "lightTabs");
  auto* on = named<QRadioButton>(view, "on");
  auto* y = named<QLineEdit>(view, "position1");
  sheet.open_on(0);
  EXPECT_TRUE(lighting->isChecked());
  EXPECT_EQ(presets->currentIndex(), -1);

  presets->setCurrentIndex(4);
  Q_EMIT presets->activated(4);
  EXPECT_EQ(page.preset_selection(), 4);
  EXPECT_EQ(ambient->colour(), plot3d::pages::rgb(32, 32, 32));
  EXPECT_EQ(diffuse->colour(), plot3d::pages::rgb(255, 0, 0)) << "light 1 of the preset";

  tabs->setCurrentIndex(5);
  EXPECT_EQ(page.shown_tab(), 5);
  EXPECT_FALSE(diffuse->isEnabled()) << "light 6 is off";
  on->click();
  EXPECT_TRUE(diffuse->isEnabled());
  EXPECT_EQ(presets->currentIndex(), -1) << "a sixth light matches no preset";
  y->setText("2.5");
  Q_EMIT y->editingFinished();

  sheet.accept();
  ASSERT_TRUE(plot.lights[5].has_value()) << "the light turned on is created";
  EXPECT_EQ(plot.lights[5]->pos_y(), 2.5f);
  EXPECT_EQ(plot.ambientLight, plot3d::pages::rgb(32, 32, 32));
  EXPECT_EQ(plot.lights[1]->diffuse_colour(), plot3d::pages::rgb(0, 255, 0));

  lighting->click();
  EXPECT_FALSE(presets->isEnabled());
  EXPECT_FALSE(diffuse->isEnabled());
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Advanced");
  auto* shininess = named<QSpinBox>(view, "shininess");
  auto* transparency = named<QSpinBox>(view, "transparency");
  auto* tabs = named<QTabBar>(view, "modelTabs");
  auto* perspective = named<QCheckBox>(view, "perspective");
  sheet.open_on(0);
  EXPECT_EQ(shininess->value(), 20);
  EXPECT_EQ(named<QComboBox>(view, "colormap")->count(), 2);
  transparency->setValue(50);
  tabs->setCurrentIndex(1);
  EXPECT_FALSE(shininess->isEnabled()) << "a contour plot has no shininess";
  tabs->setCurrentIndex(0);
  EXPECT_EQ(transparency->value(), 50);
  shininess->setValue(200);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(tabs->currentIndex(), 0) << "a shininess of 200 keeps the tab";
  shininess->setValue(64);
  perspective->click();
  EXPECT_EQ(named<QSpinBox>(view, "viewingDistance")->isEnabled(), perspective->isChecked());
  sheet.accept();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(a.Shininess, 64);
  EXPECT_EQ(a.PolygonColor >> 24, 128u);
  EXPECT_EQ(plot.perspectiveView, perspective->isChecked());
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "QuickPlot");
  auto* tabs = named<QTabBar>(view, "modelTabs");
  auto* uIntervals = named<QSpinBox>(view, "intervals0");
  auto* vFrom = named<QLineEdit>(view, "range2");
  sheet.open_on(0);
  EXPECT_FALSE(vFrom->isEnabled()) << "a function of one variable";
  EXPECT_EQ(named<QLabel>(view, "firstLabel")->text(), "Variable");
  named<QLineEdit>(view, "range1")->setText("2*pi");
  uIntervals->setValue(0);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(tabs->currentIndex(), 0) << "0 intervals keep the tab";
  uIntervals->setValue(30);
  tabs->setCurrentIndex(1);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_TRUE(vFrom->isEnabled());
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Back planes");
  sheet.open_on(0);
  // Check boxes, colours and weights are named by their row: fill 0, grid lines 2 and 3, subdivisions 6 and 7.
  auto* fill = named<QCheckBox>(view, "check0");
  auto* fillColour = named<desk::Plot3DColourButton>(view, "colour0");
  auto* hSubdivisionWeight = named<desk::Plot3DFloatSpin>(view, "weight6");
  auto* vGridWeight = named<desk::Plot3DFloatSpin>(view, "weight3");
  auto* tabs = named<QTabBar>(view, "planeTabs");
  EXPECT_EQ(hSubdivisionWeight->text(), "0.5");
  EXPECT_FALSE(fillColour->isEnabled());
  fill->click();
  EXPECT_TRUE(fillColour->isEnabled());
  hSubdivisionWeight->stepBy(1);
  EXPECT_EQ(hSubdivisionWeight->text(), "0.6");
  named<QCheckBox>(view, "check3")->click();
  vGridWeight->set_text("12");
  tabs->setCurrentIndex(2);
  EXPECT_EQ(tabs->currentIndex(), 0) << "a weight of 12 keeps the tab";
  vGridWeight->set_text("2");
  tabs->setCurrentIndex(2);
  EXPECT_EQ(tabs->currentIndex(), 2);
  sheet.accept();
  EXPECT_TRUE(box.xy.Fill);
  EXPECT_EQ(box.xy.HorizontalSubdivisionWeight, 6);
  EXPECT_TRUE(box.xy.grid.ShowVerticalGridLines);
  EXPECT_EQ(box.xy.grid.VerticalGridLineWeight, 20);
}

// Each check box of the plane is bound to its own field: a click on one changes that field alone.
TEST(Plot3DBackPlanesPageView, EachCheckBoxWritesItsOwnField) {
  desk::test_app();
  using Plane = plot3d::pages::BackPlane;
  const std::function<bool(const Plane&)> fields[] = {
      [](const Plane& p) { return p.Fill; },
      [](const Plane& p) { return p.Border; },
      [](const Plane& p) { return p.grid.ShowHorizontalGridLines; },
      [](const Plane& p) { return p.grid.ShowVerticalGridLines; },
      [](const Plane& p) { return p.grid.ShowHorizontalTickMarks; },
      [](const Plane& p) { return p.grid.ShowVerticalTickMarks; },
      [](const Plane& p) { return p.ShowHorizontalSubdivisions; },
      [](const Plane& p) { return p.ShowVerticalSubdivisions; },
      [](const Plane& p) { return p.ShowHorizontalSubTickMarks; },
      [](const Plane& p) { return p.ShowVerticalSubTickMarks; },
  };
  for (int c = 0; c < 10; ++c) {
    SCOPED_TRACE(c);
    plot3d::pages::AxesBox box;
    plot3d::pages::BackPlanesPage page({&box.xy, &box.yz, &box.xz}, nullptr);
    desk::Plot3DPropertySheet sheet;
    auto* view = desk::make_plot3d_page_view(page);
    sheet.add_page(view, "Back planes");
    sheet.open_on(0);
    named<QCheckBox>(view, QStringLiteral("check%1").arg(c).toLatin1().constData())->click();
    sheet.accept();
    ASSERT_EQ(sheet.result(), QDialog::Accepted);
    for (int f = 0; f < 10; ++f) EXPECT_EQ(fields[f](box.xy), f == c) << "field " << f;
  }
}

}  // namespace

namespace {

TEST(Plot3DAxesPageView, ThreeStateGridAndRange) {
  desk::test_app();
  plot3d::pages::AxesBox box;
  box.xy.grid.ShowHorizontalGridLines = true;  // X's planes differ
  plot3d::pages::AxesPage page(&box, nullptr);
  desk::Plot3DPropertySheet sheet;
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Axes");
  auto* gridLines = named<QCheckBox>(view, "gridLines");
  auto* gridColour = named<desk::Plot3DColourButton>(view, "gridColour");
  auto* minimum = named<QLineEdit>(view, "minimum");
  auto* maximum = named<QLineEdit>(view, "maximum");
  auto* tabs = named<QTabBar>(view, "axisTabs");
  sheet.open_on(0);
  EXPECT_EQ(gridLines->checkState(), Qt::PartiallyChecked);
  EXPECT_TRUE(gridColour->isEnabled());
  gridLines->click();
  EXPECT_EQ(gridLines->checkState(), Qt::Checked) << "indeterminate becomes checked";
  gridLines->click();
  EXPECT_EQ(gridLines->checkState(), Qt::Unchecked);
  EXPECT_FALSE(gridColour->isEnabled());
  gridLines->click();
  EXPECT_FALSE(minimum->isEnabled()) << "automatic scale";
  named<QCheckBox>(view, "autoScale")->click();
  EXPECT_TRUE(minimum->isEnabled());
  minimum->setText("5");
  maximum->setText("5");
  tabs->setCurrentIndex(1);
  EXPECT_EQ(tabs->currentIndex(), 0) << "the maximum must exceed the minimum";
  maximum->setText("9");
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Special");
  auto* direction = named<QComboBox>(view, "direction");
  auto* draw = named<QCheckBox>(view, "draw");
  auto* barLayout = named<QButtonGroup>(view, "barLayout");
  sheet.open_on(0);
  EXPECT_EQ(direction->currentIndex(), 2);
  EXPECT_FALSE(barLayout->button(0)->isEnabled());
  direction->setCurrentIndex(0);
  draw->click();
  direction->setCurrentIndex(1);
  EXPECT_FALSE(draw->isChecked());
  direction->setCurrentIndex(0);
  EXPECT_TRUE(draw->isChecked()) << "each direction keeps its values";
  named<QTabBar>(view, "modelTabs")->setCurrentIndex(1);
  EXPECT_TRUE(barLayout->button(0)->isEnabled());
  EXPECT_FALSE(draw->isEnabled());
  barLayout->button(2)->click();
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
  auto* view = desk::make_plot3d_page_view(page);
  sheet.add_page(view, "Appearance");
  auto* fillStyle = named<QButtonGroup>(view, "fillStyle");
  sheet.open_on(0);
  EXPECT_TRUE(fillStyle->button(0)->isChecked());
  fillStyle->button(2)->click();
  named<QButtonGroup>(view, "lineStyle")->button(0)->click();
  EXPECT_TRUE(named<QCheckBox>(view, "hiddenLines")->isEnabled()) << "no fill and lines: hidden lines can be removed";
  fillStyle->button(0)->click();
  named<desk::Plot3DColourButton>(view, "fillColour")->set_colour(0x00FF00);
  named<QTabBar>(view, "modelTabs")->setCurrentIndex(1);
  EXPECT_FALSE(named<QCheckBox>(view, "points")->isEnabled()) << "a contour plot has no points";
  EXPECT_FALSE(fillStyle->button(0)->isEnabled());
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
  auto* view = desk::make_plot3d_page_view(title);
  sheet.add_page(view, "Title");
  auto* titleEdit = named<QLineEdit>(view, "title");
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

  QTest::keyClicks(titleEdit, "Bowl");
  sheet.accept();
  EXPECT_EQ(asked, 1);
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(sheet.last_message(), "not now");
  refuse = false;
  QTest::keyClicks(titleEdit, "!");
  sheet.accept();
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_EQ(plot.graphTitle, "Bowl!");
}

}  // namespace
