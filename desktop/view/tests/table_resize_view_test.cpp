// An input table inserted from the Insert menu waits for its output's name, and is resized in
// the window by its handles: the drag ends on whole cells, more rows and columns show, and Undo
// gives the old size back.
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>
#include <string>

#include "desktop/command_table.h"
#include "desktop/tessary_view.h"
#include "lwfc/control_interfaces.h"
#include "lwfc/size_tracking.h"
#include "platform/unknown.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "tree_print.h"
#include "view_fixture.h"

namespace {

using desk::testing::BlankWorksheetView;

constexpr int kInsertInputTable = 20013;

class TableResizeView : public BlankWorksheetView {
 protected:
  void SetUp() override {
    BlankWorksheetView::SetUp();
    // Insert > Data > Input Table at a free place.
    docDocument& core = *doc->core();
    core.go_into_limbo();
    core.set_cursor({40, 60});
    desk::CommandContext c = view->command_context();
    ASSERT_TRUE(desk::run_command(kInsertInputTable, c));
    eq = core.first_region() != nullptr ? core.first_region()->castToEq() : nullptr;
    ASSERT_NE(eq, nullptr);
    item = dynamic_cast<CLWEqItem*>(eq->component_control_item());
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->component_item(), nullptr);
    ASSERT_TRUE(item->component_item()->hosts_control()) << "the input table's module is not registered";
    view->refresh();
  }
  CLWItem& table() const { return *item->component_item(); }
  std::string property(const char* name) const {
    ts::ComPtr<ILWProperties> props;
    if (table().control() == nullptr ||
        FAILED(table().control()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))))
      return "<no control>";
    std::string value;
    return props->GetProperty(name, &value) == S_OK ? value : "<none>";
  }
  // Whether the table's size is one it keeps: its own snapping leaves it as it is.
  bool holds_whole_cells() const {
    ts::ComPtr<ILWSizeTracking> tracking;
    if (FAILED(table().control()->QueryInterface(ILWSizeTracking::iid, reinterpret_cast<void**>(tracking.ReleaseAndGetAddressOf()))))
      return false;
    const shpPoint size = table().size();
    LWRect r{100, 100, 100 + size.x, 100 + size.y};
    const LWRect asked = r;
    return SUCCEEDED(tracking->SnapTrackedRect(2, &r)) && r.left == asked.left && r.top == asked.top &&
           r.right == asked.right && r.bottom == asked.bottom;
  }
  // The viewport point at (dx, dy) from the table's top-left corner as it is laid out now.
  QPoint at(int dx, int dy) const {
    const shpRect r = item->getBox();
    const shpPoint w = view->core_view().doc_to_window(eq->getBox().UL() + shpPoint(r.left() + dx, r.top() + dy));
    return {w.x, w.y};
  }
  void mouse(QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QWidget* target = view->viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), QPointF(target->mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  }

  eqRegion* eq = nullptr;
  CLWEqItem* item = nullptr;
};

TEST_F(TableResizeView, TheHandleDragKeepsWholeCellsAndUndoGivesTheSizeBack) {
  // A press on the table activates it; its handles show around it.
  mouse(QEvent::MouseButtonPress, at(10, 10), Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, at(10, 10), Qt::NoButton);
  ASSERT_TRUE(table().control_active());
  const shpPoint before = table().size();
  const std::string rows = property("Height"), columns = property("Width");
  ASSERT_TRUE(holds_whole_cells());
  const int cell_width = std::stoi(property("CellWidth")), cell_height = std::stoi(property("CellHeight"));
  ASSERT_GT(cell_width, 0);
  ASSERT_GT(cell_height, 0);

  // The bottom-right handle dragged two and a half cells across and down, through a middle point.
  const QPoint handle = at(before.x + 2, before.y + 2);
  const QPoint end = handle + QPoint(cell_width * 5 / 2, cell_height * 5 / 2);
  mouse(QEvent::MouseButtonPress, handle, Qt::LeftButton);
  mouse(QEvent::MouseMove, (handle + end) / 2, Qt::LeftButton);
  mouse(QEvent::MouseMove, end, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, end, Qt::NoButton);

  const shpPoint after = table().size();
  EXPECT_GT(after.x, before.x);
  EXPECT_GT(after.y, before.y);
  EXPECT_TRUE(holds_whole_cells()) << after.x << " x " << after.y;
  EXPECT_EQ(std::stoi(property("Height")), std::stoi(rows) + 2);
  EXPECT_EQ(std::stoi(property("Width")), std::stoi(columns) + 2);
  // The worksheet lays the equation out around the new size.
  EXPECT_EQ(item->getExtent(), after);

  // Edit > Undo: the size before the drag, with as many cells as before.
  const desk::CommandInfo* undo = desk::find_command("ID_EDIT_UNDO");
  ASSERT_NE(undo, nullptr);
  desk::CommandContext c = view->command_context();
  ASSERT_TRUE(desk::run_command(undo->id, c));
  EXPECT_EQ(table().size(), before);
  EXPECT_EQ(property("Height"), rows);
  EXPECT_EQ(property("Width"), columns);
  EXPECT_TRUE(holds_whole_cells());
}

TEST_F(TableResizeView, TheInsertedTableWaitsForItsOutputsName) {
  // The table has no input: the keys typed after inserting it name its output.
  QTest::keyClicks(view.get(), "m");
  EXPECT_EQ(print_tree(eq->expression()), "(LOOMWORK m (BIND (GUI) _))");
}

}  // namespace
