// The area properties page widget over two areas that differ in one flag.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "desktop/area_props_widget.h"
#include "desktop/test_app.h"
#include "sheetcore/region_kinds.h"

namespace desk {
namespace {

TEST(AreaPropsWidget, IndeterminateBoxKeepsEachAreasFlag) {
  test_app();
  CollapseBar first;
  CollapseBar second;
  write_area_props(&first, {"one", 0, 1, 0, 0});
  write_area_props(&second, {"two", 0, 0, 0, 0});
  AreaPropsPage page({&first, &second}, nullptr);
  AreaPropsWidget widget(page);
  EXPECT_EQ(widget.show_icon->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(widget.show_border->checkState(), Qt::Unchecked);
  QTest::keyClicks(widget.name, "Loads");
  EXPECT_TRUE(widget.show_name->isChecked());
  widget.show_border->setChecked(true);
  int undo_units = 0;
  widget.ok([&](AreaPropsPage::UndoUnit) { ++undo_units; });
  EXPECT_EQ(undo_units, 2);
  EXPECT_EQ(read_area_props(&first), (AreaProps{"Loads", 1, 1, 1, 0}));
  EXPECT_EQ(read_area_props(&second), (AreaProps{"Loads", 1, 0, 1, 0}));
}

}  // namespace
}  // namespace desk
