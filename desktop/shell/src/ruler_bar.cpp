#include "desktop/ruler_bar.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheettext/ruler_document.h"

namespace desk {

namespace ruler_bar {

constexpr unsigned kRulerMenu = 308;
constexpr uint32_t kFirstUnitCommand = 32988;  // inches, centimetres, points, picas
constexpr uint32_t kGuideCommand = 32986;

// The dotted vertical line over the view at a dragged marker.
class GuideLine : public QWidget {
 public:
  explicit GuideLine(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedWidth(1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
    p.drawLine(0, 0, 0, height());
  }
};

}  // namespace ruler_bar

RulerScale ruler_scale(RulerUnits units) {
  switch (units) {
    case RulerUnits::centimetres: return {96.0 / 2.54, 2, 1};
    case RulerUnits::points: return {96.0 * 72.0 / 72.0, 4, 72};
    case RulerUnits::picas: return {96.0, 6, 6};
    case RulerUnits::inches: break;
  }
  return {96.0, 8, 1};
}

RulerBar::RulerBar(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  // The markers follow the selection: the ruler looks again while it shows.
  idle_ = new QTimer(this);
  idle_->setInterval(300);
  connect(idle_, &QTimer::timeout, this, [this] {
    if (isVisible() && !model_.tracking()) update();
  });
}

void RulerBar::set_document(docDocument* doc) {
  doc_ = doc;
  if (doc_ != nullptr)
    idle_->start();
  else
    idle_->stop();
  update();
}

void RulerBar::refresh() {
  if (doc_ == nullptr || model_.tracking()) return;
  model_.set_pixels_per_inch(96 * zoom_ / 100);
  ruler_from_document(model_, *doc_);
}

// The model counts from the text's left edge, the widget from the view's left edge.
int RulerBar::x_of(int32_t twips) const { return model_.twips_to_ruler(twips) - left_ * zoom_ / 100; }
int RulerBar::model_x(int x) const { return x + left_ * zoom_ / 100; }

void RulerBar::mousePressEvent(QMouseEvent* event) {
  if (doc_ == nullptr || event->button() != Qt::LeftButton) return;
  refresh();
  const QPoint p = event->position().toPoint();
  if (model_.press(model_x(p.x()), p.y())) update();
  update_guide();
}

void RulerBar::mouseMoveEvent(QMouseEvent* event) {
  if (!model_.tracking()) return;
  const QPoint p = event->position().toPoint();
  model_.move(model_x(p.x()), p.y());
  update();
  update_guide();
}

void RulerBar::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  const bool ended = doc_ != nullptr && model_.release(model_x(p.x()), p.y());
  update_guide();
  if (!ended) return;
  ruler_to_document(model_, *doc_);
  update();
}

void RulerBar::set_guide_view(QWidget* view) {
  delete guide_.data();
  guide_view_ = view;
  if (view == nullptr) return;
  guide_ = new ruler_bar::GuideLine(view);
  guide_->hide();
}

void RulerBar::update_guide() {
  if (guide_ == nullptr || guide_view_ == nullptr) return;
  const int32_t at = model_.tracking() ? model_.position(model_.tracked(), model_.tracked_tab()) : 0;
  if (at == 0) {
    guide_->hide();
    return;
  }
  const int x = guide_view_->mapFromGlobal(mapToGlobal(QPoint(x_of(at), 0))).x();
  guide_->setGeometry(x, 0, 1, guide_view_->height());
  guide_->show();
  guide_->raise();
}

std::unique_ptr<QMenu> RulerBar::make_context_menu(QPoint at) {
  refresh();
  ContextMenu entries;
  if (!AddMenuToContextMenu(entries, ruler_bar::kRulerMenu)) return nullptr;
  const int tab = model_.tab_at(model_x(at.x()), at.y());
  const int unit = static_cast<int>(units_);
  auto menu = std::make_unique<QMenu>();
  for (const ContextMenuItem& item : entries.items) {
    if (item.is_separator()) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.text));
    action->setData(static_cast<int>(item.command));
    const int index = static_cast<int>(item.command - ruler_bar::kFirstUnitCommand);
    if (index >= 0 && index < 4) {
      action->setCheckable(true);
      action->setChecked(index == unit);
      connect(action, &QAction::triggered, this, [this, index] { choose_units(index); });
    } else if (item.command == ruler_bar::kGuideCommand) {
      action->setEnabled(tab >= 0 && !model_.text_context());
      action->setCheckable(true);
      action->setChecked(tab >= 0 && model_.guide(tab));
      connect(action, &QAction::triggered, this, [this, at] { toggle_guide_at(at); });
    }
  }
  return menu;
}

void RulerBar::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu = make_context_menu(event->pos());
  if (menu == nullptr) return;
  QMenu* shown = menu.release();
  shown->setParent(this, shown->windowFlags());
  shown->setAttribute(Qt::WA_DeleteOnClose);
  shown->popup(event->globalPos());
}

void RulerBar::choose_units(int index) {
  if (index < 0 || index > 3) return;
  if (doc_ != nullptr) {
    doc_->SetRulerUnits(index);
    doc_->document_changed(1);
  }
  model_.set_unit(index);
  set_units(static_cast<RulerUnits>(index));
}

void RulerBar::toggle_guide_at(QPoint at) {
  if (doc_ == nullptr) return;
  refresh();
  if (model_.text_context()) return;
  const int tab = model_.tab_at(model_x(at.x()), at.y());
  if (tab < 0 || !model_.toggle_guide(tab)) return;
  ruler_to_document(model_, *doc_);
  update();
}

void RulerBar::set_units(RulerUnits units) {
  units_ = units;
  update();
}

void RulerBar::set_origin(int left, int zoom_percent) {
  if (left == left_ && zoom_percent == zoom_) return;
  left_ = left;
  zoom_ = zoom_percent > 0 ? zoom_percent : 100;
  update();
}

QSize RulerBar::sizeHint() const { return {200, std::max(fontMetrics().height() + 10, 24)}; }

void RulerBar::paintEvent(QPaintEvent*) {
  refresh();
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  if (doc_ != nullptr) {
    // Tab stops, then in a text the indent markers: down at the first line, up at the left and
    // right indents with the left one's box below.
    for (int i = 0; i < RulerModel::kTabs; ++i) {
      const int32_t at = model_.position(RulerItem::tab, i);
      if (at == 0) continue;
      const int x = x_of(at);
      p.drawLine(x, 8, x, 14);
      p.drawLine(x, 14, x + RulerModel::kTabWidth - 1, 14);
      if (model_.guide(i)) p.drawPoint(x + 2, 10);
    }
    if (model_.text_context()) {
      const int w = RulerModel::kMarkerWidth / 2;
      const int first = x_of(model_.position(RulerItem::first_line));
      const int left = x_of(model_.position(RulerItem::left_indent));
      const int right = x_of(model_.position(RulerItem::right_indent));
      p.setBrush(palette().button());
      p.drawPolygon(QPolygon({QPoint(first - w, 0), QPoint(first + w, 0), QPoint(first, RulerModel::kMarkerHeight - 1)}));
      for (int x : {left, right})
        p.drawPolygon(QPolygon({QPoint(x, 9), QPoint(x + w, 16), QPoint(x - w, 16)}));
      p.drawRect(left - w, 17, 2 * w, 4);
    }
  }
  const RulerScale scale = ruler_scale(units_);
  const double zoom = zoom_ / 100.0;
  const double step = scale.pixels_per_label * zoom / scale.steps_per_label;
  if (step < 1.0) return;
  const int bottom = height() - 1;
  p.drawLine(0, bottom, width(), bottom);
  const long first = static_cast<long>(std::floor(left_ * zoom / step));
  for (long i = first;; ++i) {
    const int x = static_cast<int>(std::lround(i * step - left_ * zoom));
    if (x > width()) break;
    if (i % scale.steps_per_label == 0) {
      p.drawLine(x, bottom - 6, x, bottom);
      p.drawText(x + 2, bottom - 6, QString::number(i / scale.steps_per_label * scale.label_step));
    } else {
      p.drawLine(x, bottom - 3, x, bottom);
    }
  }
}

}  // namespace desk
