// The Octave script component in a worksheet: Insert > Component lists it, and its property sheet
// shows the variable-name pages with the edits of missing ports greyed, a refused name reported
// with the component's own message, and Defaults filling the page at once.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "desktop/component_dialogs.h"
#include "desktop/test_app.h"
#include "lwfc/control_interfaces.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

constexpr const char* kOctaveProgId = "Loomwork.Matlab.OCX";

class OctavePagesView : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    eq = RegionObj<eqRegion>::create();
    doc.insert_region(eq, 1, false, false);
    ASSERT_TRUE(eq->make_component_from_expression(kOctaveProgId));
  }
  std::string property(const char* name) const {
    auto* item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    if (item == nullptr || item->component_item() == nullptr) return "<none>";
    IUnknown* control = item->component_item()->control();
    void* found = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(ILWProperties::iid, &found))) return "<none>";
    auto* props = static_cast<ILWProperties*>(found);
    std::string value;
    props->GetProperty(name, &value);
    props->Release();
    return value;
  }
  static void type_into(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  CTessaryDoc framework;
  docDocument doc{false, &framework};
  eqRegion* eq = nullptr;
};

TEST(OctaveInsertion, InsertComponentListsTheOctaveScript) {
  desk::test_app();
  desk::InsertComponentDialog dialog;
  const QList<QListWidgetItem*> found = dialog.list()->findItems("Octave Script", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  dialog.list()->setCurrentItem(found[0]);
  EXPECT_EQ(dialog.finish_button()->text(), "&Finish");
  dialog.finish_button()->click();
  EXPECT_EQ(dialog.prog_id(), kOctaveProgId);
}

TEST_F(OctavePagesView, EditsOfMissingPortsAreGreyed) {
  desk::ComponentPropertiesDialog dialog(eq);
  ASSERT_TRUE(dialog.ok());
  auto* in0 = dialog.findChild<QLineEdit*>("InputName0");
  auto* in1 = dialog.findChild<QLineEdit*>("InputName1");
  auto* out0 = dialog.findChild<QLineEdit*>("OutputName0");
  auto* out3 = dialog.findChild<QLineEdit*>("OutputName3");
  ASSERT_TRUE(in0 && in1 && out0 && out3);
  // A new component has one input and one output.
  EXPECT_EQ(in0->text(), "in0");
  EXPECT_TRUE(in0->isEnabled());
  EXPECT_FALSE(in1->isEnabled());
  EXPECT_TRUE(out0->isEnabled());
  EXPECT_FALSE(out3->isEnabled());
  type_into(in0, "  speed  ");
  // A greyed edit takes no keys.
  QTest::keyClicks(out3, "late");
  EXPECT_EQ(out3->text(), "out3");
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property("InputName0"), "speed");
  EXPECT_EQ(property("OutputName3"), "out3");
}

TEST_F(OctavePagesView, ARefusedNameIsReportedAndKeepsTheOldOne) {
  desk::ComponentPropertiesDialog dialog(eq);
  auto* in0 = dialog.findChild<QLineEdit*>("InputName0");
  ASSERT_NE(in0, nullptr);
  type_into(in0, "two words");
  QString shown;
  // The warning box is modal: read and close it once it shows.
  QTimer::singleShot(0, &dialog, [&shown] {
    static_cast<void>(QTest::qWaitFor(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; }, 5000));
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      box->accept();
    }
  });
  EXPECT_FALSE(dialog.apply());
  EXPECT_EQ(shown, "The name of input 1, \"two words\", is not a valid variable name.");
  EXPECT_EQ(property("InputName0"), "in0");
  // The typed name stays in its edit to be mended.
  EXPECT_EQ(in0->text(), "two words");
  type_into(in0, "x;y");
  QTimer::singleShot(0, &dialog, [] {
    static_cast<void>(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 5000));
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  EXPECT_FALSE(dialog.apply());
  type_into(in0, "two_words");
  EXPECT_TRUE(dialog.apply());
  EXPECT_EQ(property("InputName0"), "two_words");
}

TEST_F(OctavePagesView, DefaultsFillThePageAtOnce) {
  {
    desk::ComponentPropertiesDialog dialog(eq);
    type_into(dialog.findChild<QLineEdit*>("OutputName0"), "result");
    ASSERT_TRUE(dialog.apply());
  }
  ASSERT_EQ(property("OutputName0"), "result");
  desk::ComponentPropertiesDialog dialog(eq);
  auto* out0 = dialog.findChild<QLineEdit*>("OutputName0");
  auto* in0 = dialog.findChild<QLineEdit*>("InputName0");
  type_into(in0, "kept");
  auto* defaults = dialog.findChild<QPushButton*>("DefaultOutputNames");
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults->text(), "Defaults");
  QTest::mouseClick(defaults, Qt::LeftButton);
  EXPECT_EQ(out0->text(), "out0");
  EXPECT_EQ(property("OutputName0"), "out0");
  // The input page's edit is not touched and still applies.
  EXPECT_EQ(in0->text(), "kept");
  ASSERT_TRUE(dialog.apply());
  EXPECT_EQ(property("InputName0"), "kept");
}

}  // namespace
