// The component dialogs over the registered test control: the insertion list finishes with its
// ProgID; the property sheet of a component equation shows the control's page and applies edits.
#include "desktop/component_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <string>

#include "desktop/help_pages.h"
#include "desktop/property_page_rules.h"
#include "desktop/test_app.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "test_control/scale_control.h"
#include "desktop/scoped_registration.h"

namespace {

TEST(InsertComponentDialog, FinishesWithTheChosenComponent) {
  desk::test_app();
  desk::InsertComponentDialog dialog;
  const QList<QListWidgetItem*> found = dialog.list()->findItems(NAME_TestScaleControl, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  dialog.list()->setCurrentItem(found[0]);
  EXPECT_EQ(dialog.finish_button()->text(), "&Finish");
  EXPECT_TRUE(dialog.finish_button()->isEnabled());
  dialog.finish_button()->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.prog_id(), PROGID_TestScaleControl);
}

// Help opens the components' page of the help, which tells how to insert one; the dialog stays.
TEST(InsertComponentDialog, HelpOpensTheComponentsPage) {
  desk::test_app();
  std::vector<std::string> opened;
  {
    const desk::testing::ScopedRegistration recording([&](desk::ProgramRegistry& r) {
      r.open_resource_center_page = [&](const std::string& page) {
        opened.push_back(page);
        return true;
      };
    });
    desk::InsertComponentDialog dialog;
    ASSERT_NE(dialog.help_button(), nullptr);
    dialog.help_button()->click();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
  }
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], desk::help_page_path("components.html"));
  EXPECT_FALSE(opened[0].empty());
}

// The entry chosen in the list; empty when none is.
std::string chosen_entry(const desk::InsertComponentDialog& dialog) {
  const QListWidgetItem* item = dialog.list()->currentItem();
  return item != nullptr && item->isSelected() ? item->text().toStdString() : std::string();
}

// Types into the list as X does: each press stamped with the time it was typed.
void type_into(QWidget* list, const QString& text, quint64 from_ms, quint64 step_ms) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    press.setTimestamp(from_ms);
    QApplication::sendEvent(list, &press);
    from_ms += step_ms;
  }
}

TEST(InsertComponentDialog, TypingAComponentsNameChoosesItsEntry) {
  desk::test_app();
  struct Case {
    const char* typed;
    const char* chosen;  // empty: nothing chosen, Finish greyed
  };
  const Case cases[] = {
      {"Vexo Graph", "Vexo Graph"},
      // The graph components' own names choose the wizard that makes them.
      {"2D Vexo Graph", "Vexo Graph"},
      {"3d vexo graph", "Vexo Graph"},
      {"Scriptable Object", "Scriptable Object"},
      {"Imageview", "Orvantis Imageview"},
      {"Orvantis Slider", "Orvantis Slider Control"},
      {"No Such Component", ""},
  };
  for (const Case& c : cases) {
    desk::InsertComponentDialog dialog;
    dialog.show();
    ASSERT_TRUE(dialog.finish_button()->isEnabled()) << "the first entry is chosen to begin with";
    QTest::keyClicks(dialog.list(), QString::fromLatin1(c.typed));
    EXPECT_EQ(chosen_entry(dialog), c.chosen) << c.typed;
    EXPECT_EQ(dialog.finish_button()->isEnabled(), *c.chosen != '\0') << c.typed;
  }
}

TEST(InsertComponentDialog, ReturnAfterANameNoEntryHasInsertsNothing) {
  desk::test_app();
  desk::InsertComponentDialog dialog;
  dialog.show();
  QTest::keyClicks(dialog.list(), QStringLiteral("2D Plot Wizard"));
  QTest::keyClick(dialog.list(), Qt::Key_Return);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.prog_id().empty());
}

TEST(InsertComponentDialog, OnlyAPauseInTheTypingStartsANewName) {
  desk::test_app();
  const quint64 pause = static_cast<quint64>(QApplication::keyboardInputInterval());
  {
    // Keys typed quickly but handled late (the program was busy) still make one name.
    desk::InsertComponentDialog dialog;
    dialog.show();
    type_into(dialog.list(), QStringLiteral("Vex"), 1000, 30);
    QElapsedTimer busy;
    busy.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return busy.elapsed() > static_cast<qint64>(pause) + 100; }, 5000));
    type_into(dialog.list(), QStringLiteral("o Graph"), 1090, 30);
    EXPECT_EQ(chosen_entry(dialog), "Vexo Graph");
  }
  {
    // A pause as typed starts the name again.
    desk::InsertComponentDialog dialog;
    dialog.show();
    type_into(dialog.list(), QStringLiteral("Vexo"), 1000, 30);
    type_into(dialog.list(), QStringLiteral("Scr"), 1090 + pause + 50, 30);
    EXPECT_EQ(chosen_entry(dialog), "Scriptable Object");
  }
}

TEST(ComponentPropertiesDialog, EditsReachTheControlOnApply) {
  desk::test_app();
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(PROGID_TestScaleControl));
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* gain = dialog.findChild<QLineEdit*>("Gain");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->text(), "2");
  gain->selectAll();
  QTest::keyClicks(gain, "6.5");
  ASSERT_TRUE(dialog.apply());
  auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->component_item()->hosts_control());
  desk::ComponentPropertiesDialog again(eq);
  EXPECT_EQ(again.findChild<QLineEdit*>("Gain")->text(), "6.5");
}

TEST(ComponentPropertiesDialog, PageRulesApplyByNameToEverySheetOpenedAfter) {
  desk::test_app();
  desk::reset_property_page_rules();
  CTessaryDoc framework;
  docDocument doc(false, &framework);
  auto* eq = RegionObj<eqRegion>::create();
  doc.insert_region(eq, 1, false, false);
  ASSERT_TRUE(eq->make_component_from_expression(PROGID_TestScaleControl));
  int applied = 0;
  const auto disable_gain = [&applied](QWidget* sheet) {
    ++applied;
    if (auto* gain = sheet->findChild<QLineEdit*>("Gain")) gain->setEnabled(false);
  };
  desk::set_property_page_rule("scale", disable_gain);
  desk::set_property_page_rule("scale", disable_gain);  // replaces, not adds
  {
    desk::ComponentPropertiesDialog dialog(eq);
    EXPECT_EQ(applied, 1);
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("Gain")->isEnabled());
  }
  desk::set_property_page_rule("scale", nullptr);
  desk::ComponentPropertiesDialog dialog(eq);
  EXPECT_EQ(applied, 1);
  EXPECT_TRUE(dialog.findChild<QLineEdit*>("Gain")->isEnabled());
  desk::reset_property_page_rules();
}

}  // namespace
