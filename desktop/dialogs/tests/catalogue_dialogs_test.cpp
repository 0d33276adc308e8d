// Insert Function, Insert Unit, Insert Matrix, Result Format and Math Options under the offscreen platform: fields bound to
// their models, OK, Insert and Cancel, and the keyboard's way through the controls.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "desktop/insert_function_dialog.h"
#include "desktop/insert_matrix_dialog.h"
#include "desktop/insert_unit_dialog.h"
#include "desktop/label_mnemonics.h"
#include "desktop/math_options_dialog.h"
#include "desktop/modal_runner.h"
#include "docfile/document_body.h"
#include "desktop/result_format_dialog.h"
#include "desktop/test_app.h"
#include "display/numerical_format.h"
#include "display/units_class.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetdialogs/function_catalogue.h"
#include "sheetdialogs/insert_function_model.h"
#include "sheetdialogs/insert_unit_model.h"
#include "sheetdialogs/math_options_model.h"
#include "sheetdialogs/result_format_model.h"

namespace desk {
namespace {

// A worksheet with its engine in SI units and the cursor in free space.
class CatalogueDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    InsertFunctionModel::reset_remembered_positions();
    ASSERT_NE(doc.core()->engine(), nullptr);
    core().tsUNITS_CMD("4");
    core().set_cursor({64, 96});
  }
  void TearDown() override { release_units_class_instance(); }
  docDocument& core() { return *doc.core(); }
  ActiveWorksheet active() {
    return [this]() -> docDocument* { return worksheet_shown ? doc.core() : nullptr; };
  }
  static int row_of(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? -1 : list->row(found.front());
  }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  CTessaryDoc doc{true, true};
  bool worksheet_shown = true;
};

TEST_F(CatalogueDialogs, InsertFunctionListsTheCatalogueAndInsertsAtTheCursor) {
  CInsertFunctionDialog dialog(function_catalogue(), active());
  dialog.show();
  ASSERT_EQ(dialog.categories->count(), static_cast<int>(dialog.model().categories().size()));
  EXPECT_EQ(dialog.categories->currentItem()->text(), QString(kAllFunctionsCategory));
  ASSERT_GT(dialog.functions->count(), 100);
  const int sin = row_of(dialog.functions, "sin");
  ASSERT_GE(sin, 0);
  dialog.functions->setCurrentRow(sin);
  EXPECT_EQ(dialog.prototype->text().toStdString(), dialog.model().prototype());
  EXPECT_TRUE(dialog.prototype->text().startsWith("sin("));
  EXPECT_FALSE(dialog.description->toPlainText().isEmpty());
  EXPECT_TRUE(dialog.ok_button->isEnabled());
  EXPECT_TRUE(dialog.ok_button->isDefault());

  dialog.insert_button->click();
  ASSERT_NE(core().current_region(), nullptr);
  EXPECT_TRUE(dialog.isVisible()) << "Insert keeps the dialog open";
  EXPECT_NE(dialog.cancel_button->text(), QString("Cancel"));

  // Without a worksheet nothing can go in: OK stays, Cancel is the default.
  worksheet_shown = false;
  dialog.update_enabling();
  EXPECT_FALSE(dialog.ok_button->isEnabled());
  EXPECT_FALSE(dialog.insert_button->isEnabled());
  EXPECT_TRUE(dialog.cancel_button->isDefault());
  dialog.ok_button->click();
  EXPECT_TRUE(dialog.isVisible());
  dialog.cancel_button->click();
  EXPECT_FALSE(dialog.isVisible());

  // The next dialog starts where this one was left.
  CInsertFunctionDialog next(function_catalogue(), active());
  EXPECT_EQ(next.functions->currentRow(), sin);
}

// Whether a node of the kind lies in the tree.
bool holds_kind(const tree* t, int kind) {
  if (t == nullptr) return false;
  return t->kind() == kind || holds_kind(t->left, kind) || holds_kind(t->right, kind);
}

// The roots are operators, not functions: a user looking for "sqrt" in the list finds the
// square root's row, which says which key types it, and Insert puts the operator in.
TEST_F(CatalogueDialogs, TheRootsAreFoundByTheirFunctionNamesAndInsertTheirOperators) {
  const struct {
    const char* typed;
    const char* key_named;
    int kind;
  } cases[] = {{"sqrt", "the \\ key", nk::SQRT}, {"nthroot", "Ctrl+\\", nk::NTHROOT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CInsertFunctionDialog dialog(function_catalogue(), active());
    dialog.show();
    dialog.categories->setCurrentRow(row_of(dialog.categories, kAllFunctionsCategory));
    dialog.functions->setFocus();
    dialog.functions->setCurrentRow(0);
    QTest::keyClicks(dialog.functions, c.typed);
    ASSERT_NE(dialog.functions->currentItem(), nullptr);
    const QString shown = dialog.functions->currentItem()->text();
    EXPECT_TRUE(shown.startsWith(QString(c.typed) + " (")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(c.key_named)) << shown.toStdString();
    const QString description = dialog.description->toPlainText();
    EXPECT_TRUE(description.startsWith(QString("There is no ") + c.typed + " function")) << description.toStdString();
    EXPECT_TRUE(dialog.model().help_enabled());

    // It is listed with the exponentials and logarithms too.
    dialog.categories->setCurrentRow(row_of(dialog.categories, "Log and Exponential"));
    EXPECT_GE(row_of(dialog.functions, shown), 0);
    dialog.functions->setCurrentRow(row_of(dialog.functions, shown));

    // Each into a new equation of its own, in free space below the last.
    if (core().current_region() != nullptr) core().go_into_limbo();
    core().set_cursor({64, 96 + 64 * static_cast<int>(&c - cases)});
    dialog.insert_button->click();
    docRegion* made = core().current_region();
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made->castToEq(), nullptr);
    EXPECT_TRUE(holds_kind(made->castToEq()->expression(), c.kind)) << "the operator went in, not a name";
    dialog.cancel_button->click();
  }
}

TEST_F(CatalogueDialogs, InsertUnitShowsTheUnitSystemAndInsertsTheChosenUnit) {
  CInsertUnitDialog dialog(active());
  dialog.show();
  EXPECT_EQ(dialog.system_caption->text(), QString::fromUtf8(Msg("Unit_SI")));
  ASSERT_EQ(dialog.dimensions->count(), static_cast<int>(dialog.model().dimensions().size()));
  dialog.dimensions->setCurrentRow(2);
  ASSERT_EQ(dialog.units->count(), static_cast<int>(dialog.model().units().size()));
  ASSERT_GT(dialog.units->count(), 0);
  dialog.units->setCurrentRow(dialog.units->count() - 1);
  const QString chosen = dialog.units->currentItem()->text();
  EXPECT_TRUE(dialog.ok_button->isEnabled());
  EXPECT_EQ(dialog.insert_button->text(), QString::fromUtf8(Msg("InsButton")));
  dialog.insert_button->click();
  ASSERT_NE(core().current_region(), nullptr);
  EXPECT_EQ(dialog.units->currentItem()->text(), chosen) << "the unit at the cursor stays selected";
  EXPECT_EQ(dialog.insert_button->text(), QString::fromUtf8(Msg("RepButton")));
  EXPECT_EQ(dialog.cancel_button->text(), QString::fromUtf8(Msg("VarCloseDlgButton")));

  // A worksheet without units empties both lists at the next synchronisation.
  core().tsUNITS_CMD("0");
  dialog.sync();
  EXPECT_EQ(dialog.system_caption->text(), QString::fromUtf8(Msg("Unit_None")));
  EXPECT_EQ(dialog.dimensions->count(), 0);
  EXPECT_FALSE(dialog.ok_button->isEnabled());
  dialog.cancel_button->click();
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(CatalogueDialogs, ResultFormatOkAppliesCancelKeepsARefusalStays) {
  const struct {
    const char* what;
    std::function<void(CResultFormatDialog&)> work;
    bool accepted;
    unsigned precision;
    int boxes;
  } cases[] = {
      {"ok", [](CResultFormatDialog& d) { d.precision->setValue(6); d.buttons->button(QDialogButtonBox::Ok)->click(); },
       true, 6, 0},
      {"cancel", [](CResultFormatDialog& d) { d.precision->setValue(9); d.buttons->button(QDialogButtonBox::Cancel)->click(); },
       false, 6, 0},
      {"refused", [](CResultFormatDialog& d) { d.zero_tol->setValue(308); d.buttons->button(QDialogButtonBox::Ok)->click(); },
       false, 6, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList boxes;
    bool stayed_open = false;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        boxes << box->text();
        box->accept();
        return;
      }
      auto& sheet = dynamic_cast<CResultFormatDialog&>(dialog);
      EXPECT_EQ(static_cast<unsigned>(sheet.precision->value()), core().settings().format.GetDisplayPrecision());
      c.work(sheet);
      stayed_open = sheet.result() == 0 && !boxes.isEmpty();
    });
    EXPECT_EQ(run_result_format(nullptr, core()), c.accepted);
    EXPECT_EQ(core().settings().format.GetDisplayPrecision(), c.precision);
    EXPECT_EQ(boxes.size(), c.boxes);
    if (c.boxes > 0) {
      EXPECT_EQ(boxes.front(), "Please enter an integer between 0 and 307.");
      EXPECT_TRUE(stayed_open);
    }
  }
}

TEST_F(CatalogueDialogs, FractionKindShowsItsOwnPrecisionAndGivesTheOtherBack) {
  ResultFormatSheet sheet(core());
  CResultFormatDialog dialog(sheet);
  dialog.show();
  dialog.precision->setValue(5);
  dialog.kind->setCurrentIndex(4);
  EXPECT_TRUE(dialog.mixed_numbers->isVisible());
  EXPECT_FALSE(dialog.trailing_zeros->isVisible());
  EXPECT_EQ(dialog.precision->value(), 12);  // the fraction precision
  dialog.kind->setCurrentIndex(0);
  EXPECT_EQ(dialog.precision->value(), 5);
  dialog.kind->setCurrentIndex(2);
  dialog.pages->setCurrentIndex(1);
  EXPECT_FALSE(dialog.radix->isEnabled());
  EXPECT_EQ(dialog.radix->currentIndex(), 0);
}

TEST_F(CatalogueDialogs, ResultFormatInAMathRegionOffersTheWorksheetDefault) {
  for (char k : std::string("1/3=")) core().key(static_cast<unsigned char>(k), nullptr);
  ASSERT_NE(core().current_region(), nullptr);
  {
    ResultFormatSheet outside_sheet(core());
    ASSERT_TRUE(outside_sheet.for_region());
  }
  ScopedModalAnswerer answer([&](QDialog& dialog) {
    auto& sheet = dynamic_cast<CResultFormatDialog&>(dialog);
    ASSERT_NE(sheet.set_default, nullptr);
    EXPECT_FALSE(sheet.imaginary->isEnabled()) << "the worksheet's letter";
    EXPECT_FALSE(sheet.zero_tol->isEnabled()) << "the worksheet's tolerance";
    sheet.precision->setValue(7);
    sheet.set_default->click();
  });
  EXPECT_TRUE(run_result_format(nullptr, core()));
  EXPECT_EQ(core().settings().format.GetDisplayPrecision(), 7u);

  core().go_into_limbo();
  ResultFormatSheet sheet(core());
  CResultFormatDialog outside(sheet);
  EXPECT_EQ(outside.set_default, nullptr) << "outside math regions OK formats the worksheet";
  EXPECT_TRUE(outside.zero_tol->isEnabled());
}

TEST_F(CatalogueDialogs, MathOptionsWritesTheWorksheetOnOkOnly) {
  const struct {
    const char* what;
    const char* tol;
    int system;  // list position
    bool ok;
    bool accepted;
    int boxes;
  } cases[] = {{"cancel", "0.5", 2, false, false, 0},
               {"refused", "2", 2, true, false, 1},
               {"not a number", "abc", 2, true, false, 1},
               {"ok", "0.5", 2, true, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList boxes;
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        boxes << box->text();
        box->accept();
        return;
      }
      auto& sheet = dynamic_cast<CMathOptionsDialog&>(dialog);
      EXPECT_EQ(sheet.tol->text(), "0.001");
      EXPECT_EQ(sheet.unit_system->currentIndex(), 0);
      EXPECT_EQ(sheet.dimension_labels[3]->text(), "Current");
      sheet.tol->setText(c.tol);
      sheet.unit_system->setCurrentIndex(c.system);
      EXPECT_EQ(sheet.dimension_labels[3]->text(), "Charge");
      sheet.buttons->button(c.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(run_math_options(nullptr, core()), c.accepted);
    EXPECT_EQ(boxes.size(), c.boxes);
    EXPECT_EQ(worksheet_unit_system(core()), c.accepted ? 2 : 4);
  }
  EXPECT_DOUBLE_EQ(MathOptionsModel(core()).variables.tol, 0.5);
}

// The generation buttons show the worksheet's engine and OK switches to the one chosen.
TEST_F(CatalogueDialogs, MathOptionsSwitchTheEngineGeneration) {
  for (const unsigned long version : {9ul, 10ul}) {
    SCOPED_TRACE(version);
    const unsigned long before = core().ce_version();
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      auto& sheet = dynamic_cast<CMathOptionsDialog&>(dialog);
      EXPECT_TRUE(sheet.generations[before == 9 ? 1 : 0]->isChecked());
      EXPECT_FALSE(sheet.generations[before == 9 ? 0 : 1]->isChecked());
      sheet.generations[version == 9 ? 1 : 0]->click();
      sheet.buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_TRUE(run_math_options(nullptr, core()));
    EXPECT_EQ(core().ce_version(), version);
    EXPECT_NE(core().engine(), nullptr);
  }
}

// The exact-equality box shows the engine's option and OK sets it; Cancel leaves it.
TEST_F(CatalogueDialogs, MathOptionsExactEqualityBox) {
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    ScopedModalAnswerer answer([&](QDialog& dialog) {
      auto& sheet = dynamic_cast<CMathOptionsDialog&>(dialog);
      EXPECT_FALSE(sheet.exact_equality->isChecked());
      sheet.exact_equality->click();
      sheet.buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(run_math_options(nullptr, core()), ok);
    EXPECT_EQ(exact_equality(core()), ok);
  }
}

TEST_F(CatalogueDialogs, InsertMatrixMakesOneAndOkClosesOnlyAfterAnInsertion) {
  InsertMatrixModel::reset_remembered_size();
  CInsertMatrixDialog dialog(active());
  dialog.show();
  EXPECT_EQ(dialog.rows->value(), 3);
  EXPECT_EQ(dialog.columns->value(), 3);
  EXPECT_TRUE(dialog.ok_button->isEnabled());
  dialog.rows->setValue(1);
  dialog.columns->setValue(1);
  dialog.ok_button->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.status_key(), "DlgZeroMat");
  EXPECT_EQ(dialog.cancel_button->text(), QString::fromUtf8(Msg("VarCloseDlgButton")));
  EXPECT_EQ(core().current_region(), nullptr);
  dialog.rows->setValue(2);
  dialog.columns->setValue(3);
  dialog.ok_button->click();
  EXPECT_FALSE(dialog.isVisible());
  ASSERT_NE(core().current_region(), nullptr);
  EXPECT_NE(core().current_region()->castToEq(), nullptr);
  worksheet_shown = false;
  dialog.update_buttons();
  EXPECT_FALSE(dialog.insert_button->isEnabled());
  EXPECT_TRUE(dialog.cancel_button->isDefault());
}

// The modeless catalogues follow the worksheet at idle time, after any event of the program,
// while another window is active: no timer polls it.
TEST_F(CatalogueDialogs, ModelessCataloguesFollowTheWorksheetAtIdleTime) {
  CInsertFunctionDialog function(function_catalogue(), active());
  CInsertUnitDialog unit(active());
  CInsertMatrixDialog matrix(active());
  QWidget elsewhere;
  auto* typing = new QLineEdit(&elsewhere);
  for (QDialog* d : std::initializer_list<QDialog*>{&function, &unit, &matrix}) {
    d->show();
    EXPECT_TRUE(d->findChildren<QTimer*>().isEmpty());
  }
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return elsewhere.isActiveWindow(); }));
  const auto buttons_enabled = [&](bool on) {
    return function.ok_button->isEnabled() == on && unit.dimensions->isEnabled() == on &&
           matrix.ok_button->isEnabled() == on;
  };
  ASSERT_TRUE(buttons_enabled(true));
  worksheet_shown = false;
  QTest::keyClick(typing, Qt::Key_A);
  EXPECT_TRUE(QTest::qWaitFor([&] { return buttons_enabled(false); }));
  worksheet_shown = true;
  QTest::keyClick(typing, Qt::Key_B);
  EXPECT_TRUE(QTest::qWaitFor([&] { return buttons_enabled(true); }));
}

// Alt with a label's letter reaches its field.
TEST_F(CatalogueDialogs, ALabelsMnemonicTakesTheKeyToItsField) {
  CInsertUnitDialog unit(active());
  unit.show();
  unit.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&unit));
  QTest::keyClick(&unit, Qt::Key_U, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return unit.units->hasFocus(); }, 1000));
}

// A row that does not apply to the format shown goes whole: its label with its field.
TEST_F(CatalogueDialogs, TheExponentialThresholdRowShowsOnlyForTheGeneralFormat) {
  ResultFormatSheet sheet(core());
  CResultFormatDialog format(sheet);
  format.show();
  const auto* form = qobject_cast<QFormLayout*>(format.threshold->parentWidget()->layout());
  ASSERT_NE(form, nullptr);
  QWidget* label = form->labelForField(format.threshold);
  ASSERT_NE(label, nullptr);
  for (int kind : {0, 2, 3, 1, 4, 0}) {
    format.kind->setCurrentIndex(kind);
    EXPECT_EQ(format.threshold->isVisible(), kind == 0) << kind;
    EXPECT_EQ(label->isVisible(), kind == 0) << kind;
  }
}

// Tab walks from the first list through the other controls to the buttons; no label shows a
// mnemonic's '&' (each gives its key to its field).
TEST_F(CatalogueDialogs, TabWalksEveryDialogsControls) {
  CInsertFunctionDialog function(function_catalogue(), active());
  CInsertUnitDialog unit(active());
  ResultFormatSheet sheet(core());
  CResultFormatDialog format(sheet);
  CInsertMatrixDialog matrix(active());
  MathOptionsModel options(core());
  CMathOptionsDialog math(options);
  const struct {
    QDialog* dialog;
    QWidget* first;
    QWidget* later;
  } cases[] = {{&function, function.categories, function.ok_button},
               {&unit, unit.dimensions, unit.ok_button},
               {&format, format.kind, format.buttons->button(QDialogButtonBox::Ok)},
               {&math, math.tol, math.buttons->button(QDialogButtonBox::Ok)},
               {&matrix, matrix.rows, matrix.cancel_button}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dialog->objectName().toStdString());
    EXPECT_EQ(labels_without_buddy(*c.dialog), std::vector<std::string>{});
    c.dialog->show();
    c.dialog->activateWindow();
    c.first->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c.first->hasFocus(); }));
    std::vector<QWidget*> seen;
    for (int i = 0; i < 30 && !c.later->hasFocus(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen.push_back(QApplication::focusWidget());
    }
    EXPECT_TRUE(c.later->hasFocus());
    EXPECT_GE(seen.size(), 2u);
    c.dialog->hide();
  }
}

}  // namespace
}  // namespace desk
