// A table component in a window under the offscreen platform: painted through a canvas over
// QPainter, clicked and keyed through Qt's events, copying to the system clipboard and
// dragging its cells out.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include "datatables/output_table.h"
#include "desktop/test_app.h"
#include "gridctrl/grid_data.h"
#include "gridctrl/grid_host.h"
#include "desktop/table_window_services.h"

namespace {

class PainterCanvas final : public ILWCanvas {
 public:
  explicit PainterCanvas(QPainter& p) : p_(p) {}
  static QColor colour(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
  void FillRect(const LWRect& r, uint32_t c) override { p_.fillRect(r.left, r.top, r.width(), r.height(), colour(c)); }
  void FrameRect(const LWRect& r, uint32_t c) override {
    p_.setPen(colour(c));
    p_.drawRect(r.left, r.top, r.width() - 1, r.height() - 1);
  }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t c) override {
    p_.setPen(colour(c));
    p_.drawLine(x0, y0, x1, y1);
  }
  void Text(int32_t x, int32_t y, const char* text, uint32_t c) override {
    p_.setPen(colour(c));
    p_.drawText(x, y + p_.fontMetrics().ascent(), QString::fromUtf8(text));
  }

 private:
  QPainter& p_;
};

// Hosts a control: paints it at its extent and passes mouse and keys on.
class TableWidget final : public QWidget {
 public:
  explicit TableWidget(CGridCtrl& control) : control_(control) {
    setFocusPolicy(Qt::StrongFocus);
    LWSize size{};
    control_.GetExtent(&size);
    resize(size.cx + 40, size.cy + 40);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    PainterCanvas canvas(p);
    LWSize size{};
    control_.GetExtent(&size);
    const LWRect r{0, 0, size.cx, size.cy};
    control_.Draw(&canvas, &r);
  }
  static uintptr_t flags(const QMouseEvent* e) {
    uintptr_t f = (e->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
    if (e->modifiers() & Qt::ShiftModifier) f |= MK_SHIFT;
    if (e->modifiers() & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
  }
  void mousePressEvent(QMouseEvent* e) override { send(LWM_LBUTTONDOWN, flags(e) | MK_LBUTTON, e); }
  void mouseMoveEvent(QMouseEvent* e) override { send(LWM_MOUSEMOVE, flags(e), e); }
  void mouseReleaseEvent(QMouseEvent* e) override { send(LWM_LBUTTONUP, flags(e), e); }
  void keyPressEvent(QKeyEvent* e) override {
    uintptr_t key = 0;
    switch (e->key()) {
      case Qt::Key_Left: key = VK_LEFT; break;
      case Qt::Key_Right: key = VK_RIGHT; break;
      case Qt::Key_Up: key = VK_UP; break;
      case Qt::Key_Down: key = VK_DOWN; break;
      case Qt::Key_C: key = VK_C; break;
      case Qt::Key_V: key = VK_V; break;
      default: QWidget::keyPressEvent(e); return;
    }
    if (e->modifiers() & Qt::ShiftModifier) key |= kGridShift;
    if (e->modifiers() & Qt::ControlModifier) key |= kGridCtrl;
    control_.OnWindowMessage(LWM_KEYDOWN, key, 0, 0);
    update();
  }

 private:
  void send(uint32_t message, uintptr_t f, const QMouseEvent* e) {
    control_.OnWindowMessage(message, f, e->position().toPoint().x(), e->position().toPoint().y());
    update();
  }
  CGridCtrl& control_;
};

class TableWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    set_grid_host(&host);
    desk::set_table_drag_runner([this](QMimeData* data) {
      GridDataSource source;
      source.text = data->text().toStdString();
      dragged.push_back(source);
      delete data;
    });
    ASSERT_TRUE(factory.Init());
    CLWDataValue m;
    ASSERT_TRUE(factory.CreateRealMatrix(&m, 3, 3));
    for (int32_t r = 0; r < 3; ++r)
      for (int32_t c = 0; c < 3; ++c) {
        GridCell cell;
        cell.re = 1 + r * 3 + c;
        grid_set_cell(m, r, c, cell);
      }
    table = new COutputCtrl;
    table->AddRef();
    table->Receive(m);
    table->DoVerb(LWVERB_UIACTIVATE);
    widget = std::make_unique<TableWidget>(*table);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
  }
  void TearDown() override {
    widget.reset();
    table->Release();
    set_grid_host(nullptr);
    desk::set_table_drag_runner(nullptr);
  }
  // The middle of a shown cell, in the widget.
  QPoint Cell(int32_t row, int32_t column) const {
    return {table->row_label_width() + column * table->cell_width() + table->cell_width() / 2,
            table->column_label_height() + row * table->cell_height() + table->cell_height() / 2};
  }
  // The program's table services, as the process's.
  SiteGridHost host{desk::make_table_window_services().Get()};
  std::vector<GridDataSource> dragged;
  CLWDataFactory factory;
  COutputCtrl* table = nullptr;
  std::unique_ptr<TableWidget> widget;
};

TEST_F(TableWindow, ClicksAndShiftArrowsSelectAndCtrlCCopiesToTheClipboard) {
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, Cell(0, 1));
  EXPECT_TRUE(table->selection().present);
  QTest::keyClick(widget.get(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(widget.get(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(table->selection().block.right, 2);
  EXPECT_EQ(table->selection().block.bottom, 1);
  QTest::keyClick(widget.get(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "2\t3\n5\t6");
  EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat("application/x-tessary-Tessary Matrix Format"));
  // Shift-click on a row label takes whole rows.
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, Cell(0, 0));
  QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, Cell(2, 0).y()));
  EXPECT_EQ(table->selection().block.right, 2);
  EXPECT_EQ(table->selection().block.bottom, 2);
}

TEST_F(TableWindow, TheTableIsPaintedWithItsCellsAndSelection) {
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, Cell(1, 1));
  const QImage shot = widget->grab().toImage();
  // The selected cell's highlight colour lies under its middle, away from the text.
  const QPoint inside = Cell(1, 1) - QPoint(table->cell_width() / 2 - 2, table->cell_height() / 2 - 2);
  EXPECT_EQ(shot.pixelColor(inside), QColor(0xC8, 0xDC, 0xF5));
  // Somewhere in an unselected cell the background is white and its text is dark.
  int dark = 0;
  for (int x = Cell(0, 0).x() - table->cell_width() / 2; x < Cell(0, 0).x() + table->cell_width() / 2; ++x)
    for (int y = Cell(0, 0).y() - table->cell_height() / 2; y < Cell(0, 0).y() + table->cell_height() / 2; ++y)
      if (shot.pixelColor(x, y).lightness() < 100) ++dark;
  EXPECT_GT(dark, 0);
}

TEST_F(TableWindow, PressingTheSelectionBorderDragsTheCellsOut) {
  QTest::mouseClick(widget.get(), Qt::LeftButton, {}, Cell(0, 0));
  QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::ShiftModifier, Cell(1, 1));
  widget->repaint();
  const LWRect border = table->selection().border;
  QTest::mousePress(widget.get(), Qt::LeftButton, {}, QPoint(border.right + 1, border.top + 5));
  QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, QPoint(border.right + 1, border.top + 5));
  ASSERT_EQ(dragged.size(), 1u);
  EXPECT_EQ(dragged[0].text, "1\t2\n4\t5");
  EXPECT_FALSE(table->dragging_own_data());
}

}  // namespace
