// Insert > Data > Drawing in the program window: the wizard is shown, Finish inserts the drawing
// component equation as one step, Cancel and refused pages insert nothing; and the second sheet's
// view over steps that offer a drawing's names.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "desktop/application_shell.h"
#include "desktop/document_manager.h"
#include "desktop/drawing_wizard_dialog.h"
#include "desktop/main_frame.h"
#include "desktop/profile_store.h"
#include "desktop/program_window_fixture.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "drawing/drawing_texts.h"
#include "drawing/drawing_wizard_steps.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

constexpr int kInsertDrawing = 20018;
constexpr const char* kDrawingClass = "LWIMAG.LWImagCtrl.1";

using desk::DrawingWizardDialog;

void finish(DrawingWizardDialog& wizard) { wizard.button(QWizard::FinishButton)->click(); }

class DrawingWizardWindow : public desk::testing::ProgramWindowFixture {
 protected:
  // Runs Insert > Data > Drawing while `act` works each wizard sheet that shows; answers how many
  // sheets showed.
  int run_with_wizard(const std::function<void(DrawingWizardDialog&)>& act, bool* ran) {
    int shown = 0;
    QPointer<DrawingWizardDialog> seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* wizard = qobject_cast<DrawingWizardDialog*>(QApplication::activeModalWidget());
      if (wizard == nullptr || wizard == seen) return;
      seen = wizard;
      ++shown;
      act(*wizard);
      if (wizard->isVisible()) wizard->reject();
    });
    poll.start(20);
    *ran = frame().run_command(kInsertDrawing);
    return shown;
  }
};

TEST_F(DrawingWizardWindow, ANewDrawingWithItsPortsIsInsertedAsOneStep) {
  const int before = regions();
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](DrawingWizardDialog& wizard) {
    ASSERT_EQ(wizard.currentId(), DrawingWizardDialog::kSourcePage);
    EXPECT_TRUE(wizard.new_drawing()->isChecked());
    EXPECT_FALSE(wizard.path()->isEnabled());
    EXPECT_TRUE(wizard.button(QWizard::NextButton)->isEnabled());
    EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isVisible());
    EXPECT_FALSE(wizard.button(QWizard::BackButton)->isVisible());
    wizard.next();
    EXPECT_TRUE(wizard.button(QWizard::BackButton)->isEnabled());
    ASSERT_EQ(wizard.currentId(), DrawingWizardDialog::kPortsPage);
    EXPECT_EQ(wizard.inputs()->rowCount(), 1);
    wizard.input_count()->setValue(2);
    wizard.output_count()->setValue(3);
    ASSERT_EQ(wizard.inputs()->rowCount(), 2);
    ASSERT_EQ(wizard.outputs()->rowCount(), 3);
    EXPECT_EQ(wizard.inputs()->verticalHeaderItem(1)->text(), "1");
    wizard.set_port_name(false, 0, QStringLiteral("width"));
    wizard.input_count()->setValue(3);  // names typed so far stay
    EXPECT_EQ(wizard.port_name(false, 0), "width");
    wizard.input_count()->setValue(2);
    finish(wizard);
  }, &ran), 1);
  ASSERT_TRUE(ran);
  ASSERT_EQ(regions(), before + 1);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), kDrawingClass);
  EXPECT_EQ(item->inputs(), 2);
  EXPECT_EQ(item->outputs(), 3);
  ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  EXPECT_EQ(regions(), before);
}

TEST_F(DrawingWizardWindow, CancelledOrRefusedSheetsInsertNothing) {
  const int before = regions();
  const std::function<void(DrawingWizardDialog&)> cancels[] = {
      [](DrawingWizardDialog& wizard) { wizard.reject(); },
      // Two inputs related to one name: Finish is refused with a warning and the page stays.
      [](DrawingWizardDialog& wizard) {
        QString warned;
        wizard.warn = [&](const QString& text) { warned = text; };
        wizard.next();
        wizard.input_count()->setValue(2);
        wizard.set_port_name(false, 0, QStringLiteral("w"));
        wizard.set_port_name(false, 1, QStringLiteral("w"));
        finish(wizard);
        EXPECT_FALSE(warned.isEmpty());
        EXPECT_TRUE(wizard.isVisible());
        EXPECT_EQ(wizard.currentId(), DrawingWizardDialog::kPortsPage);
        wizard.reject();
      },
  };
  for (const auto& cancel : cancels) {
    bool ran = true;
    ASSERT_EQ(run_with_wizard(cancel, &ran), 1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(regions(), before);
  }
}

TEST_F(DrawingWizardWindow, AnExistingFileIsOfferedOnlyInTheDrawingsOwnFormat) {
  const int before = regions();
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](DrawingWizardDialog& wizard) {
    wizard.existing_file()->setChecked(true);
    EXPECT_TRUE(wizard.path()->isEnabled());
    QAbstractButton* finish_button = wizard.button(QWizard::FinishButton);
    EXPECT_FALSE(finish_button->isEnabled());
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isVisible());
    QTest::keyClicks(wizard.path(), QStringLiteral("/data/Plan.IGR"));
    EXPECT_FALSE(finish_button->isEnabled());
    EXPECT_FALSE(wizard.path_message()->text().isEmpty());
    wizard.path()->clear();
    QTest::keyClicks(wizard.path(), QStringLiteral("/data/plan.igr"));
    EXPECT_TRUE(wizard.path_message()->text().isEmpty());
    ASSERT_TRUE(finish_button->isEnabled());
    EXPECT_EQ(finish_button->text(), "Next >");
    finish(wizard);
  }, &ran), 1);
  // Without a drawing program its names cannot be read: the component is placed without ports
  // and no second sheet follows.
  ASSERT_TRUE(ran);
  ASSERT_EQ(regions(), before + 1);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), kDrawingClass);
  EXPECT_EQ(item->inputs(), 0);
  EXPECT_EQ(item->outputs(), 0);
}

TEST_F(DrawingWizardWindow, GoingBackFromThePortsPageToAnExistingFileFinishesFromTheFirstPage) {
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](DrawingWizardDialog& wizard) {
    wizard.next();
    ASSERT_EQ(wizard.currentId(), DrawingWizardDialog::kPortsPage);
    wizard.input_count()->setValue(2);
    wizard.back();
    ASSERT_EQ(wizard.currentId(), DrawingWizardDialog::kSourcePage);
    wizard.existing_file()->setChecked(true);
    QTest::keyClicks(wizard.path(), QStringLiteral("/data/plan.igr"));
    EXPECT_FALSE(wizard.button(QWizard::NextButton)->isVisible());
    ASSERT_TRUE(wizard.button(QWizard::FinishButton)->isEnabled());
    finish(wizard);
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
  }, &ran), 1);
  ASSERT_TRUE(ran);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->inputs(), 0);  // an existing file takes no counts of the new-drawing page
}

TEST_F(DrawingWizardWindow, BrowsingTakesTheChosenFileUnlessCancelled) {
  bool ran = false;
  ASSERT_EQ(run_with_wizard([](DrawingWizardDialog& wizard) {
    QString warned;
    wizard.warn = [&](const QString& text) { warned = text; };
    wizard.existing_file()->setChecked(true);
    wizard.choose_file = [] { return QString(); };
    wizard.browse_button()->click();
    EXPECT_TRUE(wizard.path()->text().isEmpty());
    wizard.choose_file = [] { return QStringLiteral("/data/sketch.dwg"); };
    wizard.browse_button()->click();
    EXPECT_EQ(wizard.path()->text(), "/data/sketch.dwg");
    EXPECT_FALSE(warned.isEmpty());  // a chosen file of another format is refused aloud
    EXPECT_FALSE(wizard.button(QWizard::FinishButton)->isEnabled());
    wizard.reject();
  }, &ran), 1);
  EXPECT_FALSE(ran);
}

// Steps of the relationship sheet: the ports relate to names the drawing offers.
class RelationSteps final : public drawing::DrawingWizardSteps {
 public:
  drawing::DrawingWizardSheetKind kind() const override { return drawing::DrawingWizardSheetKind::kRelations; }
  drawing::DrawingWizardStepButtons open_first() override { return {}; }
  bool existing_chosen() const override { return true; }
  drawing::DrawingWizardStepButtons choose_existing(bool) override { return {}; }
  std::string path() const override { return {}; }
  drawing::DrawingWizardStepButtons set_path(const std::string&) override { return {}; }
  bool finish_first() override { return false; }
  void open_ports() override { opened = true; }
  int32_t port_count(bool outputs) const override { return static_cast<int32_t>(names[outputs].size()); }
  bool set_port_count(bool outputs, int32_t count) override {
    if (count > 4) return false;
    names[outputs].resize(static_cast<size_t>(count));
    return true;
  }
  std::vector<std::string> port_names(bool outputs) const override { return names[outputs]; }
  void set_port_name(bool outputs, int32_t row, const std::string& name) override {
    names[outputs].at(static_cast<size_t>(row)) = name;
  }
  std::vector<std::string> choices() const override { return {"length", "angle"}; }
  bool offers_choices() const override { return true; }
  bool finish_ports() override { return !names[false].empty(); }
  std::string take_message() override { return {}; }

  bool opened = false;
  std::vector<std::string> names[2] = {{"angle"}, {}};
};

TEST(DrawingRelationsSheet, CellsOfferOnlyTheDrawingsNames) {
  desk::test_app();
  RelationSteps steps;
  DrawingWizardDialog wizard(steps);
  wizard.show();
  ASSERT_EQ(wizard.currentId(), DrawingWizardDialog::kPortsPage);
  EXPECT_TRUE(steps.opened);
  EXPECT_EQ(wizard.port_name(false, 0), "angle");
  auto* cell = qobject_cast<QComboBox*>(wizard.inputs()->cellWidget(0, 0));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->count(), 3);  // empty, then the names
  EXPECT_FALSE(cell->isEditable());
  wizard.output_count()->setValue(9);  // refused: the count stays
  EXPECT_EQ(wizard.output_count()->value(), 0);
  wizard.output_count()->setValue(1);
  wizard.set_port_name(true, 0, QStringLiteral("length"));
  EXPECT_FALSE(wizard.button(QWizard::BackButton)->isVisible());
  finish(wizard);
  EXPECT_EQ(wizard.result(), QDialog::Accepted);
  EXPECT_EQ(steps.names[true], std::vector<std::string>{"length"});
  EXPECT_EQ(steps.names[false], std::vector<std::string>{"angle"});
}

}  // namespace
