// The Insert menu's file components in the program window: their wizard is shown, a file chosen
// and Finish insert the component equation as one step, Cancel inserts nothing. A double click
// on a file component chooses its file in the program's file dialog; a write that would replace
// a file asks first in a question box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "desktop/application_shell.h"
#include "desktop/child_frame.h"
#include "desktop/document_manager.h"
#include "desktop/file_wizard_dialog.h"
#include "desktop/label_mnemonics.h"
#include "desktop/main_frame.h"
#include "desktop/profile_store.h"
#include "desktop/program_window_fixture.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "desktop/accept_file_dialog.h"
#include "desktop/when_modal.h"
#include "lwfc/control_interfaces.h"
#include "platform/unknown.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "testsupport/scoped_home.h"

namespace {

constexpr int kInsertFileInput = 20015;
constexpr int kInsertFileOutput = 20016;
constexpr int kInsertFileReadOrWrite = 20014;

void finish(desk::FileWizardDialog& wizard) { wizard.button(QWizard::FinishButton)->click(); }

class FileWizardWindow : public desk::testing::ProgramWindowFixture {
 protected:
  void SetUp() override {
    // The file dialog keeps the chosen formats as the defaults: in a home of the test's own.
    home_.emplace(TS_BUILD_HOME);
    ProgramWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    data_file_ = dir_.filePath(QStringLiteral("numbers.txt")).toStdString();
    std::ofstream(data_file_) << "1 2 3\n4 5 6\n";
  }


  // Runs the command while `act` works the wizard once it shows; false when no wizard showed.
  bool run_with_wizard(int command, const std::function<void(desk::FileWizardDialog&)>& act, bool* ran) {
    bool shown = false;
    // Polled without blocking: the command may run events of its own before the wizard shows.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* wizard = qobject_cast<desk::FileWizardDialog*>(QApplication::activeModalWidget());
      if (wizard == nullptr || shown) return;
      shown = true;
      poll.stop();
      act(*wizard);
      if (wizard->isVisible()) wizard->reject();
    });
    poll.start(20);
    *ran = frame().run_command(command);
    return shown;
  }

  // Inserts a file component of `command` for `file` through its wizard.
  CLWItem* insert_for(int command, const std::string& file) {
    bool ran = false;
    const bool shown = run_with_wizard(command, [&](desk::FileWizardDialog& wizard) {
      wizard.findChild<QLineEdit*>("FileName")->setText(QString::fromStdString(file));
      finish(wizard);
    }, &ran);
    return shown && ran ? first_component() : nullptr;
  }
  std::string property(CLWItem* item, const char* name) {
    ts::ComPtr<ILWProperties> props;
    if (item == nullptr || FAILED(item->control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(&props))))
      return "?";
    std::string value;
    return props->GetProperty(name, &value) == S_OK ? value : "?";
  }
  // A double click on the middle of the first region, as the user gives it.
  void double_click_first_region() {
    CTessaryView* view = frame().active_child()->view();
    const shpBox box = first_equation()->getBox();
    const shpPoint at = view->core_view().doc_to_window({(box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2});
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(at.x, at.y));
  }

  std::string data_file_;
  std::optional<ts::testing::ScopedHome> home_;
};

TEST_F(FileWizardWindow, FinishingTheInputWizardInsertsAFileReadComponentAsOneStep) {
  const int before = regions();
  bool ran = false;
  ASSERT_TRUE(run_with_wizard(kInsertFileInput, [&](desk::FileWizardDialog& wizard) {
    EXPECT_EQ(wizard.currentId(), desk::FileWizardDialog::kOptionsPage);
    EXPECT_GT(wizard.findChild<QComboBox*>("Formats")->count(), 0);
    EXPECT_EQ(desk::labels_without_buddy(wizard), std::vector<std::string>{});
    wizard.findChild<QLineEdit*>("FileName")->setText(QString::fromStdString(data_file_));
    finish(wizard);
  }, &ran));
  ASSERT_TRUE(ran);
  ASSERT_EQ(regions(), before + 1);
  CLWItem* item = first_component();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->class_name(), "Loomwork.FileIORead.OCX");
  const std::vector<uint8_t> state = item->state_bytes();
  EXPECT_NE(std::string(state.begin(), state.end()).find("numbers.txt"), std::string::npos);
  ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  EXPECT_EQ(regions(), before);
}

TEST_F(FileWizardWindow, NoTwoControlsOfAPageShareTheirAltKey) {
  // Alt+F on the file page reached Finish instead of the file name once the name had the focus.
  bool ran = false;
  ASSERT_TRUE(run_with_wizard(kInsertFileReadOrWrite, [&](desk::FileWizardDialog& wizard) {
    for (int page = 0; page < 3; ++page) {
      EXPECT_EQ(desk::shared_mnemonics(wizard), std::vector<std::string>{}) << "page " << wizard.currentId();
      if (wizard.currentId() == desk::FileWizardDialog::kOptionsPage)
        wizard.findChild<QLineEdit*>("FileName")->setText(QString::fromStdString(data_file_));
      wizard.next();
    }
    wizard.reject();
  }, &ran));
  EXPECT_FALSE(ran);
}

TEST_F(FileWizardWindow, ANameTypedRightAfterInsertingAReadComponentNamesItsOutput) {
  // The read component has no inputs: the cursor waits on its output placeholder.
  ASSERT_NE(insert_for(kInsertFileInput, data_file_), nullptr);
  QTest::keyClicks(frame().active_child()->view(), "F");
  tree* output = component_port(first_equation()->topNode(), 0, component_side::OUTPUTS);
  ASSERT_NE(output, nullptr);
  EXPECT_NE(output->NTYPE(), nw::NULLO) << "the name typed did not reach the output placeholder";
}

TEST_F(FileWizardWindow, CancellingOrGivingNoFileInsertsNothing) {
  const int before = regions();
  const std::function<void(desk::FileWizardDialog&)> cancels[] = {
      [](desk::FileWizardDialog& wizard) { wizard.reject(); },
      // Without a file name Finish is refused with a warning; the wizard stays until cancelled.
      [](desk::FileWizardDialog& wizard) {
        QString warned;
        wizard.warn = [&](const QString& text) { warned = text; };
        wizard.findChild<QLineEdit*>("FileName")->clear();
        finish(wizard);
        EXPECT_FALSE(warned.isEmpty());
        EXPECT_TRUE(wizard.isVisible());
        wizard.reject();
      },
  };
  for (const auto& cancel : cancels) {
    bool ran = true;
    ASSERT_TRUE(run_with_wizard(kInsertFileInput, cancel, &ran));
    EXPECT_FALSE(ran);
    EXPECT_EQ(regions(), before);
  }
}

TEST_F(FileWizardWindow, EachFileWizardMakesTheComponentOfItsChoice) {
  struct Case {
    int command;
    bool choose_write;
    const char* component;
  };
  const Case cases[] = {
      {kInsertFileReadOrWrite, false, "Loomwork.FileIORead.OCX"},
      {kInsertFileReadOrWrite, true, "Loomwork.FileIOWrite.OCX"},
      {kInsertFileOutput, false, "Loomwork.FileIOWrite.OCX"},
  };
  const std::string out_file = dir_.filePath(QStringLiteral("out.txt")).toStdString();
  for (const Case& c : cases) {
    bool ran = false;
    ASSERT_TRUE(run_with_wizard(c.command, [&](desk::FileWizardDialog& wizard) {
      if (c.command == kInsertFileReadOrWrite) {
        ASSERT_EQ(wizard.currentId(), desk::FileWizardDialog::kReadOrWritePage);
        (c.choose_write ? wizard.findChild<QRadioButton*>("Write") : wizard.findChild<QRadioButton*>("Read"))->setChecked(true);
        wizard.next();
      }
      ASSERT_EQ(wizard.currentId(), desk::FileWizardDialog::kOptionsPage);
      wizard.findChild<QLineEdit*>("FileName")->setText(QString::fromStdString(c.choose_write || c.command == kInsertFileOutput ? out_file : data_file_));
      wizard.next();
      ASSERT_EQ(wizard.currentId(), desk::FileWizardDialog::kRangePage);
      finish(wizard);
    }, &ran)) << c.component;
    ASSERT_TRUE(ran) << c.component;
    CLWItem* item = first_component();
    ASSERT_NE(item, nullptr) << c.component;
    EXPECT_EQ(item->class_name(), c.component);
    ASSERT_TRUE(frame().run_command("ID_EDIT_UNDO"));
  }
}

TEST_F(FileWizardWindow, ClearingToTheLastRowOffersTheEndRowAndFinishesFromTheRangePage) {
  bool ran = false;
  ASSERT_TRUE(run_with_wizard(kInsertFileInput, [&](desk::FileWizardDialog& wizard) {
    wizard.findChild<QLineEdit*>("FileName")->setText(QString::fromStdString(data_file_));
    wizard.next();
    ASSERT_EQ(wizard.currentId(), desk::FileWizardDialog::kRangePage);
    wizard.findChild<QCheckBox*>("ToLastRow")->setChecked(false);
    EXPECT_TRUE(wizard.findChild<QSpinBox*>("EndRow")->isEnabled());
    wizard.findChild<QSpinBox*>("StartRow")->setValue(2);
    wizard.findChild<QSpinBox*>("EndRow")->setValue(2);
    finish(wizard);
  }, &ran));
  ASSERT_TRUE(ran);
  ASSERT_NE(first_component(), nullptr);
}

TEST_F(FileWizardWindow, ADoubleClickChoosesTheComponentsFileInTheFileDialog) {
  CLWItem* item = insert_for(kInsertFileInput, data_file_);
  ASSERT_NE(item, nullptr);
  const std::string other = dir_.filePath(QStringLiteral("other.csv")).toStdString();
  std::ofstream(other) << "7,8\n";
  QString title;
  QStringList filters;
  desk::testing::when_modal<QFileDialog>([&](QFileDialog& dialog) {
    title = dialog.windowTitle();
    filters = dialog.nameFilters();
    dialog.selectNameFilter(QStringLiteral("Comma-separated values (*.csv)"));
    EXPECT_TRUE(desk::testing::accept_file(dialog, QString::fromStdString(other)));
  });
  double_click_first_region();
  EXPECT_EQ(title, "Read Data From File");
  EXPECT_TRUE(filters.contains(QStringLiteral("Comma-separated values (*.csv)"))) << filters.join('|').toStdString();
  EXPECT_EQ(property(item, "FileName"), other);
  EXPECT_EQ(property(item, "FilterType"), "21");

  // Cancelled, the component keeps its file.
  desk::testing::when_modal<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
  double_click_first_region();
  EXPECT_EQ(property(item, "FileName"), other);
}

TEST_F(FileWizardWindow, AWriteThatWouldReplaceAFileAsksFirst) {
  const std::string out = dir_.filePath(QStringLiteral("out.csv")).toStdString();
  std::ofstream(out) << "old\n";
  CLWItem* writer = CLWItem::host_control("Loomwork.FileIOWrite.OCX");
  ASSERT_NE(writer, nullptr);
  ASSERT_TRUE(writer->set_property("FilterType", "21"));
  ASSERT_TRUE(writer->set_property("FileName", out.c_str()));
  // Overwrite Without Asking off, as a component saved by the data-flow application keeps it.
  ts::ComPtr<ILWContextMenu> menu;
  ASSERT_EQ(writer->control()->QueryInterface(ILWContextMenu::iid, reinterpret_cast<void**>(&menu)), S_OK);
  LWMenu items;
  ASSERT_EQ(menu->QueryContextMenu(&items, 0, 100, 200, 0), S_OK);
  LWCommandInfo toggle;
  toggle.command = 0;
  ASSERT_EQ(menu->InvokeCommand(&toggle), S_OK);
  sheet_testing::add_equation(core(), 0, "(DEFINE x (MATRIX 1 2 5 6))");
  eqRegion* eq = sheet_testing::add_component(core(), *frame().active_document(), 40, "_", "x", writer, 140,
                                              component_flags::NO_OUTPUTS);
  const auto read = [&] {
    std::ifstream in(out);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    QString asked;
    desk::testing::when_modal<QMessageBox>([&](QMessageBox& box) {
      asked = box.text();
      box.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
    });
    eq->Update();
    core().Recalculate();
    // The question asked, and the file written once the answer allows it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty() && (!replace || read() != "old\n"); }, 10000));
    EXPECT_EQ(asked.toStdString(), "The file " + out + " exists already. Do you want to replace it?");
    if (replace) EXPECT_NE(read(), "old\n");
    else EXPECT_EQ(read(), "old\n");
  }
}

}  // namespace
