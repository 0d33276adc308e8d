// The Octave script component from the program window: Insert > Component puts it in the
// worksheet, and Component Properties opens its variable-name pages, whose OK names the ports.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop/component_dialogs.h"
#include "desktop/program_window_fixture.h"
#include "lwfc/control_interfaces.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace {

constexpr int kInsertComponent = 15075;
constexpr int kComponentProperties = 15076;

class OctaveInsertWindow : public desk::testing::ProgramWindowFixture {};

TEST_F(OctaveInsertWindow, InsertedFromTheMenuItsSheetNamesThePorts) {
  const int before = regions();
  bool offered = false;
  ASSERT_TRUE(run_with_dialogs(kInsertComponent, [&](QWidget* modal) {
    auto* chooser = qobject_cast<desk::InsertComponentDialog*>(modal);
    if (chooser == nullptr) return;
    const auto found = chooser->list()->findItems("Octave Script", Qt::MatchExactly);
    offered = !found.isEmpty();
    if (!offered) return chooser->reject();
    chooser->list()->setCurrentItem(found.front());
    chooser->finish_button()->click();
  }));
  ASSERT_TRUE(offered);
  ASSERT_EQ(regions(), before + 1);
  eqRegion* eq = nullptr;
  for (docRegion* r = core().first_region(); r != nullptr; r = docDocument::next_region(r))
    if (r->castToEq() != nullptr) eq = r->castToEq();
  ASSERT_NE(eq, nullptr);
  CLWItem* octave = hosted_component(eq);
  ASSERT_NE(octave, nullptr);
  EXPECT_EQ(octave->class_name(), "Loomwork.Matlab.OCX");

  bool greyed = false;
  ASSERT_TRUE(run_with_dialogs(kComponentProperties, [&](QWidget* modal) {
    auto* sheet = qobject_cast<desk::ComponentPropertiesDialog*>(modal);
    if (sheet == nullptr) return;
    auto* in0 = sheet->findChild<QLineEdit*>("InputName0");
    auto* in1 = sheet->findChild<QLineEdit*>("InputName1");
    if (in0 == nullptr || in1 == nullptr) return sheet->reject();
    greyed = in0->isEnabled() && !in1->isEnabled();
    in0->selectAll();
    QTest::keyClicks(in0, " force ");
    sheet->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  }));
  EXPECT_TRUE(greyed);
  void* found = nullptr;
  ASSERT_EQ(octave->control()->QueryInterface(ILWProperties::iid, &found), S_OK);
  auto* props = static_cast<ILWProperties*>(found);
  std::string name;
  EXPECT_EQ(props->GetProperty("InputName0", &name), S_OK);
  props->Release();
  EXPECT_EQ(name, "force");
}

}  // namespace
