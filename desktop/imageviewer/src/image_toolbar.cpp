#include "desktop/image_toolbar.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "desktop/image_toolbar_model.h"
#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/view_commands.h"
#include "imageviewer/viewer_command_states.h"

namespace desk {

namespace image_toolbar_view {

namespace cmd = imageviewer::cmd;

struct ToolbarButton {
  int bar;
  uint32_t id;
  const char* text;
  bool checkable;
};
// Bar 4 starts with the five mouse tools, one of which is pressed.
constexpr ToolbarButton kToolbarButtons[] = {
    {0, cmd::kZoomIn, "Zoom In", false},
    {0, cmd::kZoomOut, "Zoom Out", false},
    {0, cmd::kZoomReset, "1:1", false},
    {0, cmd::kZoomToWindow, "Fit", false},
    {1, cmd::kFlipHoriz, "Flip H", true},
    {1, cmd::kFlipVert, "Flip V", true},
    {1, cmd::kTranspose, "Transpose", true},
    {1, cmd::kRotateClockwise, "Rotate CW", true},
    {1, cmd::kRotateCounter, "Rotate CCW", true},
    {1, cmd::kViewReset, "Reset", false},
    {2, cmd::kHistogram, "Histogram", true},
    {2, cmd::kColormapDialog, "Colormap", false},
    {2, cmd::kWindowReset, "Reset Window", false},
    {2, cmd::kColormapReset, "Reset Colormap", false},
    {2, cmd::kCopy, "Copy", false},
    {3, cmd::kToolPoint, "Point", true},
    {3, cmd::kToolRectangle, "Rectangle", true},
    {3, cmd::kToolRow, "Row", true},
    {3, cmd::kToolColumn, "Column", true},
    {3, cmd::kToolPan, "Pan", true},
    {3, cmd::kSelectAll, "Select All", false},
};
constexpr int kToolGroupBar = 3;
// Read-out widths, each with its label.
constexpr int kPositionFieldWidth = 72;
constexpr int kColourFieldWidth = 48;
// How often the buttons ask the viewer again while the bar shows.
constexpr int kRefreshMilliseconds = 200;

}  // namespace image_toolbar_view

namespace itv = image_toolbar_view;

ImageToolBar::ImageToolBar(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle(tr("Image"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  for (size_t b = 0; b < bars_.size(); ++b) {
    bars_[b] = new QToolBar(this);
    bars_[b]->setMovable(false);
    layout->addWidget(bars_[b]);
  }
  auto* tools = new QActionGroup(this);
  tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (const itv::ToolbarButton& b : itv::kToolbarButtons) {
    QAction* action = bars_[static_cast<size_t>(b.bar)]->addAction(tr(b.text));
    action->setData(b.id);
    action->setCheckable(b.checkable);
    if (b.bar == itv::kToolGroupBar && b.checkable) tools->addAction(action);
    const uint32_t id = b.id;
    connect(action, &QAction::triggered, this, [this, id] {
      Q_EMIT command(id);
      refresh_states();
    });
  }
  add_readout(bars_[4], "X:", itv::kPositionFieldWidth, fields_[0]);
  add_readout(bars_[4], "Y:", itv::kPositionFieldWidth, fields_[1]);
  add_readout(bars_[5], "R:", itv::kColourFieldWidth, fields_[2]);
  add_readout(bars_[5], "G:", itv::kColourFieldWidth, fields_[3]);
  add_readout(bars_[5], "B:", itv::kColourFieldWidth, fields_[4]);
  refresh_timer_ = new QTimer(this);
  refresh_timer_->setInterval(itv::kRefreshMilliseconds);
  connect(refresh_timer_, &QTimer::timeout, this, &ImageToolBar::refresh_states);
}

void ImageToolBar::add_readout(QToolBar* bar, const char* label, int width, QLineEdit*& field) {
  auto* text = new QLabel(tr(label), bar);
  const int label_width = QFontMetrics(text->font()).horizontalAdvance(text->text()) + 1;
  text->setFixedWidth(label_width);
  field = new QLineEdit(bar);
  field->setReadOnly(true);
  field->setFixedWidth(std::max(width - label_width, 1));
  bar->addWidget(text);
  bar->addWidget(field);
}

QAction* ImageToolBar::action(uint32_t id) const {
  for (QToolBar* bar : bars_)
    for (QAction* a : bar->actions())
      if (a->data().isValid() && a->data().toUInt() == id) return a;
  return nullptr;
}

void ImageToolBar::set_command_states(ToolbarCommandStateFn states) {
  states_ = std::move(states);
  refresh_states();
}

void ImageToolBar::refresh_states() {
  if (!states_) return;
  for (const itv::ToolbarButton& b : itv::kToolbarButtons) {
    QAction* a = action(b.id);
    bool enabled = true, checked = false;
    if (a == nullptr || !states_(b.id, enabled, checked)) continue;
    a->setEnabled(enabled);
    if (a->isCheckable()) a->setChecked(checked);
  }
}

void ImageToolBar::place_first_over(const QWidget* owner) {
  if (owner == nullptr || remembered_toolbar_place()) return;
  const QPoint centre = owner->mapToGlobal(owner->rect().center());
  remember_toolbar_place({centre.x(), centre.y()});
}

void ImageToolBar::feedback(uint32_t position, uint32_t colour) {
  const std::array<std::string, 5> text = toolbar_readout(position, colour);
  for (size_t i = 0; i < text.size(); ++i) fields_[i]->setText(QString::fromStdString(text[i]));
}

void ImageToolBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (isVisible()) remember_toolbar_place({x(), y()});
}

void ImageToolBar::showEvent(QShowEvent* event) {
  if (auto place = remembered_toolbar_place()) move(place->x, place->y);
  refresh_states();
  refresh_timer_->start();
  QWidget::showEvent(event);
}

void ImageToolBar::hideEvent(QHideEvent* event) {
  refresh_timer_->stop();
  QWidget::hideEvent(event);
}

// The close box hides the bar; the viewer shows it again.
void ImageToolBar::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace desk
