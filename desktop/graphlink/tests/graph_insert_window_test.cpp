// The graph components in the program window: Insert > Component offers them through their
// wizard, Finish inserts a graph whose picture the graphing program draws, and calculating the
// worksheet sends the inputs and draws the graph again.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QDialog>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "desktop/child_frame.h"
#include "desktop/component_dialogs.h"
#include "desktop/graph_wizard_sheet.h"
#include "desktop/statistics_graph_wizard_sheet.h"
#include "desktop/insert_component_chooser.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "lwfc/registry_settings.h"
#include "platform/registry.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "testsupport/scoped_env.h"
#include "testsupport/scoped_home.h"
#include "testsupport/skip.h"
#include "tree_print.h"

namespace {

constexpr int kInsertComponent = 15075;
constexpr int kComponentProperties = 15076;
constexpr const char* kGraphDisplay = "Vexo Graph";

// The program's path on the PATH; empty when it is not there.
std::string program_on_path(const char* name) {
  const char* path = std::getenv("PATH");
  std::string rest = path != nullptr ? path : "";
  for (size_t at = 0; at <= rest.size();) {
    const size_t end = rest.find(':', at);
    const std::string folder = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!folder.empty() && std::filesystem::exists(folder + "/" + name)) return folder + "/" + name;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return {};
}

bool graph_program_found() { return !program_on_path("gnuplot").empty(); }

// A worksheet point in the view's window.
QPoint window_point_of(CTessaryView* view, int32_t x, int32_t y) {
  const shpPoint at = view->core_view().doc_to_window({x, y});
  return {at.x, at.y};
}

// The pixels inside `box` of the worksheet, as the window shows it, of a colour `wanted` takes.
int box_pixels(CTessaryView* view, const shpBox& box, const std::function<bool(QRgb)>& wanted) {
  view->viewport()->repaint();
  const QImage shown = view->viewport()->grab().toImage();
  const QPoint from = window_point_of(view, box.left(), box.top()), to = window_point_of(view, box.right(), box.bottom());
  int found = 0;
  for (int py = std::max(from.y(), 0); py < std::min(to.y(), shown.height()); ++py)
    for (int px = std::max(from.x(), 0); px < std::min(to.x(), shown.width()); ++px)
      if (wanted(shown.pixel(px, py))) ++found;
  return found;
}

class GraphInsertWindow : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    if (!graph_program_found()) TS_SKIP_WITHOUT("gnuplot");
    // The user's consent to run the graphing program, in a home of the test's own.
    home_.emplace(TS_BUILD_HOME);
    CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").WriteString("GraphComponent", "AllowScripts", "1");
    ProgramWindowFixture::SetUp();
  }

  // Runs Insert > Component, chooses the graphs and lets `act` work their wizard; false when
  // the chooser does not offer them or no wizard showed.
  bool insert_graph(const std::function<void(desk::GraphWizardSheet&)>& act) {
    bool offered = false, shown = false;
    const bool ran = run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
      if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
        offered = desk::testing::choose_wizard_component(*chooser, QString::fromLatin1(kGraphDisplay));
      } else if (auto* wizard = qobject_cast<desk::GraphWizardSheet*>(modal)) {
        shown = true;
        act(*wizard);
        if (wizard->isVisible()) wizard->reject();
      }
    });
    EXPECT_TRUE(offered) << "Insert > Component does not offer the graphs";
    return ran && shown;
  }

  std::optional<ts::testing::ScopedHome> home_;
};

TEST_F(GraphInsertWindow, InsertComponentMakesAGraphThatCalculatesAndDraws) {
  // The data first; the graph goes below it, where the user clicks.
  sheet_testing::add_equation(core(), 0, "(DEFINE x (MATRIX 4 1 0 1 2 3))");
  sheet_testing::add_equation(core(), 20, "(DEFINE y (MATRIX 4 1 0 8 8 10))");
  CTessaryView* view = frame().active_child()->view();
  const auto window_point = [&](int32_t x, int32_t y) { return window_point_of(view, x, y); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 80));
  const int before = regions();
  ASSERT_TRUE(insert_graph([](desk::GraphWizardSheet& wizard) {
    wizard.categories()->setCurrentRow(0);
    wizard.next();
    wizard.plots()->setCurrentRow(1);  // Line
    wizard.button(QWizard::FinishButton)->click();
  }));
  ASSERT_EQ(regions(), before + 1);
  eqRegion* graph = sheet_testing::equations(core()).back();
  CLWItem* item = hosted_component(graph);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), "Loomwork.LWVexo2D.OCX");
  EXPECT_EQ(item->inputs(), 2);

  // The user names the inputs in the placeholders; the worksheet calculates the graph, whose
  // picture shows the line drawn by the graphing program.
  QTest::keyClicks(view, "x");
  QTest::keyClick(view, Qt::Key_Tab);
  QTest::keyClicks(view, "y");
  EXPECT_EQ(print_tree(graph->expression()), "(LOOMWORK _ (BIND (GUI) (PARENS - [x y])))");
  // Done editing: a click in free space; then Calculate Worksheet.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(300, 400));
  core().Recalculate();
  EXPECT_EQ(sheet_testing::error_text(graph), "");
  const shpBox box = graph->getBox();
  const auto violet_pixels = [&] {
    return box_pixels(view, box, [](QRgb p) { return qRed(p) > 90 && qGreen(p) < 90 && qBlue(p) > 150; });
  };
  // The graphing program draws while the worksheet's events run.
  int violet = 0;
  static_cast<void>(QTest::qWaitFor([&] { return (violet = violet_pixels()) > 20; }, 5000));
  EXPECT_GT(violet, 20) << "the graph's line is not shown in the worksheet";
}

// Component Properties shows the graph's general page: its plot type and input count, greyed
// (the wizard chose them); OK changes nothing.
TEST_F(GraphInsertWindow, ComponentPropertiesShowsTheGraphsGeneralPage) {
  struct Case {
    int category, row;
    const char* class_name;
    const char* plot;
    const char* inputs;
  };
  const Case cases[] = {{0, 1, "Loomwork.LWVexo2D.OCX", "Line", "2"},
                        {1, 0, "Loomwork.LWVexo3D.OCX", "3-D Scatter", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    ASSERT_TRUE(frame().run_command("ID_FILE_NEW"));
    ASSERT_TRUE(insert_graph([&](desk::GraphWizardSheet& wizard) {
      wizard.categories()->setCurrentRow(c.category);
      wizard.next();
      wizard.plots()->setCurrentRow(c.row);
      wizard.button(QWizard::FinishButton)->click();
    }));
    eqRegion* graph = sheet_testing::equations(core()).back();
    CLWItem* item = hosted_component(graph);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->class_name(), c.class_name);
    QStringList tabs;
    QString plot, inputs;
    bool greyed = false;
    const bool applied = run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
      auto* sheet = qobject_cast<desk::ComponentPropertiesDialog*>(modal);
      if (sheet == nullptr) return;
      if (auto* pages = sheet->findChild<QTabWidget*>())
        for (int p = 0; p < pages->count(); ++p) tabs << pages->tabText(p);
      auto* plot_edit = sheet->findChild<QLineEdit*>("PlotTypeName");
      auto* inputs_edit = sheet->findChild<QLineEdit*>("InputPorts");
      if (plot_edit == nullptr || inputs_edit == nullptr) return sheet->reject();
      plot = plot_edit->text();
      inputs = inputs_edit->text();
      greyed = !plot_edit->isEnabled() && !inputs_edit->isEnabled();
      sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(applied) << "the sheet did not open or was not closed by OK";
    EXPECT_EQ(tabs, QStringList{QStringLiteral("General")});
    EXPECT_EQ(plot.toStdString(), c.plot);
    EXPECT_EQ(inputs.toStdString(), c.inputs);
    EXPECT_TRUE(greyed);
    EXPECT_EQ(std::to_string(item->inputs()), c.inputs);
  }
}

// Without the graphing program the same entry sets up the statistics graph on its own page.
class StatisticsGraphInsertWindow : public desk::testing::ProgramWindowFixture {};

TEST_F(StatisticsGraphInsertWindow, WithoutTheGraphingProgramTheEntryMakesTheStatisticsGraph) {
  const QTemporaryDir nowhere;
  ts::testing::ScopedEnv path("PATH", nowhere.path().toStdString());
  const int before = regions();
  bool offered = false, shown = false;
  ASSERT_TRUE(run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
    if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
      offered = desk::testing::choose_wizard_component(*chooser, QString::fromLatin1(kGraphDisplay));
    } else if (auto* wizard = qobject_cast<desk::StatisticsGraphWizardSheet*>(modal)) {
      shown = true;
      EXPECT_EQ(wizard->findChild<QLineEdit*>("AxisType")->text(), "Linear");
      EXPECT_EQ(wizard->findChild<QLineEdit*>("PlotType")->text(), "Line with Scatter");
      EXPECT_EQ(wizard->findChild<QSpinBox*>("Inputs")->value(), 1);
      EXPECT_EQ(wizard->findChild<QSpinBox*>("Inputs")->maximum(), 4);
      EXPECT_FALSE(wizard->findChild<QPushButton*>("ChooseGraphType")->isEnabled()) << "nothing to choose with";
      wizard->findChild<QLineEdit*>("PlotType")->setText("Scatter");
      wizard->findChild<QSpinBox*>("Inputs")->setValue(3);
      wizard->findChild<QCheckBox*>("Conditioning")->setChecked(true);
      wizard->button(QWizard::FinishButton)->click();
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      other->reject();
    }
  }));
  EXPECT_TRUE(offered);
  ASSERT_TRUE(shown) << "the statistics graph's wizard page did not show";
  ASSERT_EQ(regions(), before + 1);
  eqRegion* graph = sheet_testing::equations(core()).back();
  CLWItem* item = hosted_component(graph);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), "Loomwork.QmintGraph.OCX");
  EXPECT_EQ(item->inputs(), 3);
  // Its property sheet shows what the page set.
  desk::ComponentPropertiesDialog sheet(graph);
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(sheet.findChild<QLineEdit*>("PlotType")->text(), "Scatter");
  EXPECT_TRUE(sheet.findChild<QCheckBox*>("CondVar2")->isChecked());
  EXPECT_FALSE(sheet.findChild<QCheckBox*>("CondVar1")->isChecked());
  EXPECT_FALSE(sheet.findChild<QLineEdit*>("InputName3")->isEnabled());
}

// The wizard page's Choose... asks the statistics program's list of types; the choice goes into
// the page's edits (Cancel keeps them) and, at Finish, into the new graph.
TEST_F(StatisticsGraphInsertWindow, ChooseOnTheWizardPageFillsTheGraphType) {
  // The statistics program is found, the graphing program is not.
  const std::string statistics = program_on_path("Rscript");
  if (statistics.empty()) TS_SKIP_WITHOUT("Rscript");
  const QTemporaryDir programs;
  std::filesystem::create_symlink(statistics, programs.filePath("Rscript").toStdString());
  ts::testing::ScopedEnv path("PATH", programs.path().toStdString());
  bool chose_enabled = false, shown = false;
  int choosers = 0;
  QString kept_axis, kept_plot, chosen_axis, chosen_plot;
  ASSERT_TRUE(run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
    if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
      desk::testing::choose_wizard_component(*chooser, QString::fromLatin1(kGraphDisplay));
    } else if (auto* wizard = qobject_cast<desk::StatisticsGraphWizardSheet*>(modal)) {
      shown = true;
      chose_enabled = wizard->findChild<QPushButton*>("ChooseGraphType")->isEnabled();
      if (!chose_enabled) return wizard->reject();
      // Pressed once this handler has returned, so that the chooser is seen as the next window.
      QTimer::singleShot(0, wizard, [&, wizard] {
        wizard->findChild<QPushButton*>("ChooseGraphType")->click();  // cancelled
        kept_axis = wizard->findChild<QLineEdit*>("AxisType")->text();
        kept_plot = wizard->findChild<QLineEdit*>("PlotType")->text();
        wizard->findChild<QPushButton*>("ChooseGraphType")->click();  // Log Y and Scatter chosen
        chosen_axis = wizard->findChild<QLineEdit*>("AxisType")->text();
        chosen_plot = wizard->findChild<QLineEdit*>("PlotType")->text();
        wizard->button(QWizard::FinishButton)->click();
      });
    } else if (auto* axis = modal->findChild<QListWidget*>("AxisTypes")) {
      auto* plot = modal->findChild<QListWidget*>("PlotTypes");
      auto* dialog = qobject_cast<QDialog*>(modal);
      ASSERT_TRUE(plot != nullptr && dialog != nullptr);
      // It starts from the page's texts.
      EXPECT_EQ(axis->currentItem()->text(), "Linear");
      EXPECT_EQ(plot->currentItem()->text(), "Line with Scatter");
      axis->setCurrentItem(axis->findItems("Log Y", Qt::MatchExactly).value(0));
      plot->setCurrentItem(plot->findItems("Scatter", Qt::MatchExactly).value(0));
      if (++choosers == 1) return dialog->reject();
      dialog->accept();
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      other->reject();
    }
  }));
  ASSERT_TRUE(shown) << "the statistics graph's wizard page did not show";
  ASSERT_TRUE(chose_enabled) << "Choose... is greyed with the statistics program found";
  EXPECT_EQ(choosers, 2);
  EXPECT_EQ(kept_axis, "Linear");
  EXPECT_EQ(kept_plot, "Line with Scatter");
  EXPECT_EQ(chosen_axis, "Log Y");
  EXPECT_EQ(chosen_plot, "Scatter");
  eqRegion* graph = sheet_testing::equations(core()).back();
  ASSERT_NE(hosted_component(graph), nullptr);
  desk::ComponentPropertiesDialog sheet(graph);
  ASSERT_TRUE(sheet.ok());
  EXPECT_EQ(sheet.findChild<QLineEdit*>("AxisType")->text(), "Log Y");
  EXPECT_EQ(sheet.findChild<QLineEdit*>("PlotType")->text(), "Scatter");
}

}  // namespace

namespace {

// Inserted through Insert > Component where R is found and gnuplot is not, named by the user
// and calculated, the statistics graph shows in its place the picture R drew of its input.
TEST_F(StatisticsGraphInsertWindow, TheCalculatedGraphShowsWhatRDrew) {
  const std::string statistics = program_on_path("Rscript");
  if (statistics.empty()) TS_SKIP_WITHOUT("Rscript");
  const QTemporaryDir programs;
  std::filesystem::create_symlink(statistics, programs.filePath("Rscript").toStdString());
  ts::testing::ScopedEnv path("PATH", programs.path().toStdString());
  // The user's consent to run the statistics program, in a home of the test's own.
  const ts::testing::ScopedHome home(TS_BUILD_HOME);
  CRegistry(HKEY_LOCAL_MACHINE, "SOFTWARE\\Orvantis\\Linkweaver").WriteString("StatisticsComponent", "AllowScripts", "1");
  sheet_testing::add_equation(core(), 0, "(DEFINE y (MATRIX 6 1 0 1 4 9 16 25))");
  CTessaryView* view = frame().active_child()->view();
  const auto window_point = [&](int32_t x, int32_t y) { return window_point_of(view, x, y); };
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(20, 80));
  ASSERT_TRUE(run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
    if (auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal)) {
      desk::testing::choose_wizard_component(*chooser, QString::fromLatin1(kGraphDisplay));
    } else if (auto* wizard = qobject_cast<desk::StatisticsGraphWizardSheet*>(modal)) {
      wizard->button(QWizard::FinishButton)->click();
    } else if (auto* other = qobject_cast<QDialog*>(modal)) {
      other->reject();
    }
  }));
  eqRegion* graph = sheet_testing::equations(core()).back();
  CLWItem* item = hosted_component(graph);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->class_name(), "Loomwork.QmintGraph.OCX");
  // Red pixels (the first trace's colour) inside the graph's box as the window shows it.
  const auto red_pixels = [&] {
    return box_pixels(view, graph->getBox(), [](QRgb p) { return qRed(p) > 180 && qGreen(p) < 140 && qBlue(p) < 140; });
  };
  EXPECT_EQ(red_pixels(), 0) << "a trace before the graph had its input";
  QTest::keyClicks(view, "y");
  // Done editing: a click in free space; then Calculate Worksheet.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, window_point(300, 400));
  core().Recalculate();
  EXPECT_EQ(sheet_testing::error_text(graph), "");
  int red = 0;
  static_cast<void>(QTest::qWaitFor([&] { return (red = red_pixels()) > 100; }, 10000));
  EXPECT_GT(red, 100) << "the graph R drew is not shown in the worksheet";
}

}  // namespace
