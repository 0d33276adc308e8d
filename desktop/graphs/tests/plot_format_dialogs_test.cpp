// The graph format dialogs on the offscreen platform: widgets bound to their models, OK,
// Cancel and Apply, refusals shown in an error box.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "desktop/modal_runner.h"
#include "desktop/plot_format_dialogs.h"
#include "desktop/test_app.h"
#include "graphs/graph_defaults.h"
#include "platform/message_texts.h"

namespace desk {
namespace {

class FakeGraph : public GraphFormatHost {
 public:
  explicit FakeGraph(int32_t kind = 0) : graph(kind) {}
  DocGraphDefaults& graph_defaults() override { return defaults; }
  const d2_graph_format* graph_format() const override { return &graph; }
  void apply_graph_format(const d2_graph_format& format, const GraphApplyEffects&) override {
    copy_2d_graph_format(&graph, &format);
    ++applied;
    changed = true;
  }
  bool document_changed() const override { return changed; }
  void set_document_changed(bool c) override { changed = c; }

  DocGraphDefaults defaults;
  d2_graph_format graph;
  int applied = 0;
  bool changed = false;
};

class FakeAxis : public AxisFormatHost {
 public:
  std::string axis_name() const override { return "y-axis"; }
  axisData axis_data() const override { return data; }
  int32_t default_grid_count() const override { return 3; }
  void set_axis_data(const axisData& d) override {
    data = d;
    ++sets;
  }
  axisData data;
  int sets = 0;
};

// Answers message boxes with OK and keeps their texts.
struct BoxRecorder {
  QStringList texts;
  ScopedModalAnswerer scope{[this](QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
      texts << box->text();
      box->accept();
    }
  }};
};

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

class GraphDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    reset_graph_format_scratch();
  }
};

TEST_F(GraphDialogs, SheetPagesShowTheGraphAndOkAppliesTheirFields) {
  FakeGraph host;
  host.graph.set_title("Speed");
  host.graph.y_axis.grid_lines = 1;
  host.graph.get_trace(1).name = "measured";
  PlotFormatSheetDialog sheet(host, false, false);
  EXPECT_EQ(sheet.page_count(), 4);
  EXPECT_EQ(sheet.windowTitle().toStdString(), Msg("LocalGraphTitle"));
  EXPECT_EQ(sheet.labels_page()->title->text(), "Speed");
  EXPECT_TRUE(sheet.axes_page()->y_grid->isChecked());
  EXPECT_TRUE(sheet.traces_page()->list->item(1)->text().startsWith("measured\t"));
  EXPECT_FALSE(sheet.apply_button()->isEnabled());

  QTest::keyClicks(sheet.labels_page()->title, " km/h");
  sheet.axes_page()->x_grid->setChecked(true);
  sheet.traces_page()->select(2);
  sheet.traces_page()->colour->setCurrentIndex(4);
  EXPECT_TRUE(sheet.apply_button()->isEnabled());
  EXPECT_EQ(host.applied, 0);
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_STREQ(host.graph.title, "Speed km/h");
  EXPECT_EQ(host.graph.x_axis.grid_lines, 1);
  EXPECT_EQ(host.graph.get_trace(2).colour, 4);
}

TEST_F(GraphDialogs, ApplyKeepsTheSheetOpenAndCancelBecomesClose) {
  FakeGraph host;
  PlotFormatSheetDialog sheet(host, false, false);
  sheet.axes_page()->x_log->setChecked(true);
  EXPECT_TRUE(sheet.axes_page()->x_auto_grid->isChecked());
  EXPECT_FALSE(sheet.axes_page()->x_auto_grid->isEnabled());
  EXPECT_FALSE(sheet.axes_page()->equal_scales->isEnabled());
  sheet.apply_button()->click();
  EXPECT_EQ(host.applied, 1);
  EXPECT_EQ(host.graph.x_axis.log_scale, 1);
  EXPECT_FALSE(sheet.apply_button()->isEnabled());
  EXPECT_EQ(sheet.buttons()->button(QDialogButtonBox::Cancel)->text(), "Close");
  press(sheet, QDialogButtonBox::Cancel);
  EXPECT_EQ(host.applied, 1);
}

TEST_F(GraphDialogs, UnpairedErrorTraceKeepsTheSheetOpenWithItsMessage) {
  BoxRecorder boxes;
  FakeGraph host;
  PlotFormatSheetDialog sheet(host, false, false);
  sheet.traces_page()->select(3);
  sheet.traces_page()->type->setCurrentIndex(TRACE_ERROR);
  EXPECT_FALSE(sheet.traces_page()->symbol->isEnabled());
  EXPECT_TRUE(sheet.traces_page()->list->item(3)->text().contains("***\t***"));
  sheet.accept();
  EXPECT_NE(sheet.result(), QDialog::Accepted);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0].toStdString(), Msg("DlgErrorTrace"));
  EXPECT_EQ(host.applied, 0);
}

TEST_F(GraphDialogs, LegendTypedIntoTheTracesPageNamesTheTrace) {
  FakeGraph host;
  PlotFormatSheetDialog sheet(host, false, false);
  TracesPageWidget* page = sheet.traces_page();
  page->select(5);
  page->legend->selectAll();
  QTest::keyClicks(page->legend, "Temperature");
  EXPECT_EQ(page->legend->text(), "Temperature");
  EXPECT_TRUE(page->list->item(5)->text().startsWith("Temperat..\t"));
  page->type->setCurrentIndex(TRACE_STEM);
  EXPECT_EQ(page->symbol->currentIndex(), SYMBOL_CIRCLE);
  EXPECT_FALSE(page->line_style->isEnabled());
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(host.graph.get_trace(5).name, "Temperature");
  EXPECT_EQ(host.graph.get_trace(5).type, TRACE_STEM);
  EXPECT_EQ(host.graph.get_trace(5).symbol, SYMBOL_CIRCLE);
}

TEST_F(GraphDialogs, DefaultsPageResetAndAlsoDefault) {
  FakeGraph host;
  host.graph.set_title("Kept");
  host.graph.x_axis.numbered = 0;
  PlotFormatSheetDialog sheet(host, false, false);
  EXPECT_FALSE(sheet.axes_page()->x_numbered->isChecked());
  sheet.defaults_page()->reset->click();
  EXPECT_TRUE(sheet.axes_page()->x_numbered->isChecked());
  EXPECT_EQ(sheet.labels_page()->title->text(), "Kept");
  sheet.defaults_page()->also_default->setChecked(true);
  sheet.axes_page()->y_grid->setChecked(true);
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(host.graph.y_axis.grid_lines, 1);
  ASSERT_NE(host.defaults.stored(0), nullptr);
  EXPECT_EQ(host.defaults.stored(0)->y_axis.grid_lines, 1);
}

TEST_F(GraphDialogs, PolarDefaultSheetHasTwoPagesAndNoApply) {
  FakeGraph host(1);
  PlotFormatSheetDialog sheet(host, true, true);
  EXPECT_EQ(sheet.page_count(), 2);
  EXPECT_EQ(sheet.axes_page()->y_log, nullptr);
  EXPECT_EQ(sheet.axes_page()->x_count->text(), "4");
  EXPECT_EQ(sheet.axes_page()->y_count->text(), "12");
  sheet.axes_page()->x_grid->setChecked(true);
  EXPECT_FALSE(sheet.apply_button()->isEnabled());
  press(sheet, QDialogButtonBox::Ok);
  EXPECT_EQ(host.applied, 0);
  ASSERT_NE(host.defaults.stored(1), nullptr);
  EXPECT_EQ(host.defaults.stored(1)->x_axis.grid_lines, 1);
}

TEST_F(GraphDialogs, TitleDialogAppliesClearAtOnceAndCancelRestores) {
  FakeGraph host;
  host.graph.set_title("Orbit");
  GraphTitleDialog dialog(host, 1);
  EXPECT_EQ(dialog.title->text(), "Orbit");
  EXPECT_TRUE(dialog.above->isChecked());
  dialog.clear->click();
  EXPECT_STREQ(host.graph.title, "");
  press(dialog, QDialogButtonBox::Cancel);
  EXPECT_STREQ(host.graph.title, "Orbit");
  EXPECT_FALSE(host.changed);

  GraphTitleDialog again(host, 1);
  QTest::keyClicks(again.title, "!");
  again.below->click();
  press(again, QDialogButtonBox::Ok);
  EXPECT_STREQ(host.graph.title, "Orbit!");
  EXPECT_EQ(host.graph.title_flags, 5);
}

TEST_F(GraphDialogs, AxisLabelDialogOkTakesBothLabels) {
  FakeGraph host;
  AxisLabelDialog dialog(host);
  QTest::keyClicks(dialog.x_label, "t");
  QTest::keyClicks(dialog.y_label, "v");
  dialog.show_y->click();
  press(dialog, QDialogButtonBox::Ok);
  EXPECT_STREQ(host.graph.x_axis.label, "t");
  EXPECT_STREQ(host.graph.y_axis.label, "v");
  EXPECT_EQ(host.graph.y_axis.show_label, 0);
}

TEST_F(GraphDialogs, AxisFormatDialogRefusesABadCountThenTakesAGoodOne) {
  BoxRecorder boxes;
  FakeAxis axis;
  axis.data.axis_kind = 2;
  axis.data.format.grid_count = 5;
  AxisFormatDialog dialog(axis);
  EXPECT_FALSE(dialog.lower->isVisible() && dialog.lower->isEnabled());
  EXPECT_FALSE(dialog.auto_grid->isChecked());
  EXPECT_EQ(dialog.grid_count->text(), "5");
  dialog.grid_count->setText("100");
  press(dialog, QDialogButtonBox::Ok);
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0].toStdString(), Msg("BadYgridNo"));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(axis.sets, 0);
  dialog.auto_grid->click();
  EXPECT_FALSE(dialog.grid_count->isEnabled());
  press(dialog, QDialogButtonBox::Ok);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(axis.sets, 1);
  EXPECT_EQ(axis.data.format.grid_count, 0);
}

TEST_F(GraphDialogs, SheetRunsThroughTheModalEntry) {
  FakeGraph host;
  ScopedModalAnswerer answer([](QDialog& dialog) {
    auto* sheet = qobject_cast<PlotFormatSheetDialog*>(&dialog);
    ASSERT_NE(sheet, nullptr);
    sheet->axes_page()->y_grid->setChecked(true);
    sheet->accept();
  });
  EXPECT_EQ(show_2d_plot_format_sheet(nullptr, host, false, false), QDialog::Accepted);
  EXPECT_EQ(host.graph.y_axis.grid_lines, 1);
}

}  // namespace
}  // namespace desk
