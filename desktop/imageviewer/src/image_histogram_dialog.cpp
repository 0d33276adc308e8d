#include "desktop/image_histogram_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace desk {

ImageHistogramWidget::ImageHistogramWidget(ImageHistogramModel& model, QWidget* parent) : QWidget(parent), model_(model) {
  setMinimumSize(120, 80);
}

void ImageHistogramWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const HistogramPicture pic = model_.layout(width(), height());
  if (!pic.drawn) return;
  p.setPen(Qt::black);
  p.drawLine(10, 25, 10, height() - 10);
  p.drawLine(10, height() - 10, width() - 10, height() - 10);
  p.drawText(QRect(10, 0, width() / 2, 22), Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(pic.low_label));
  p.drawText(QRect(width() / 2, 0, width() / 2 - 10, 22), Qt::AlignRight | Qt::AlignBottom,
             QString::fromStdString(pic.high_label));
  for (const HistRect& bar : pic.bars) p.fillRect(bar.left, bar.top, std::max(bar.width, 1), bar.height, QColor(0, 0, 255));
  p.setPen(QColor(255, 0, 0));
  p.drawLine(pic.low_marker_x, pic.marker_top, pic.low_marker_x, pic.marker_top + pic.marker_height);
  p.drawLine(pic.high_marker_x, pic.marker_top, pic.high_marker_x, pic.marker_top + pic.marker_height);
  p.setPen(QColor(0, 187, 0));
  for (size_t i = 1; i < pic.ramp.size(); ++i)
    p.drawLine(pic.ramp[i - 1].first, pic.ramp[i - 1].second, pic.ramp[i].first, pic.ramp[i].second);
}

void ImageHistogramWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) model_.press(event->position().toPoint().x());
}

void ImageHistogramWidget::mouseMoveEvent(QMouseEvent* event) {
  if (model_.move(event->position().toPoint().x())) {
    update();
    Q_EMIT windowDragged();
  }
}

void ImageHistogramWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (model_.release(event->position().toPoint().x())) {
    update();
    Q_EMIT windowDragged();
  }
}

ImageHistogramDialog::ImageHistogramDialog(const HistogramRecord& record, double low, double high, QWidget* parent)
    : QDialog(parent), record_(record), model_(&record_, low, high) {
  setWindowTitle(tr("Histogram"));
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  histogram_ = new ImageHistogramWidget(model_.histogram(), this);
  continuous_ = new QCheckBox(tr("Apply continuously"), this);
  continuous_->setChecked(true);
  apply_ = new QPushButton(tr("Apply"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(continuous_);
  buttons->addStretch();
  buttons->addWidget(apply_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(histogram_, 1);
  layout->addLayout(buttons);
  sync_apply();
  connect(continuous_, &QCheckBox::toggled, this, [this](bool on) {
    model_.set_apply_continuously(on);
    sync_apply();
  });
  connect(apply_, &QPushButton::clicked, this, [this] {
    const auto [lo, hi] = model_.apply();
    Q_EMIT setWinLevel(lo, hi);
  });
  connect(histogram_, &ImageHistogramWidget::windowDragged, this, [this] {
    if (auto window = model_.on_marker_moved()) Q_EMIT setWinLevel(window->first, window->second);
  });
}

ImageHistogramDialog::~ImageHistogramDialog() { Q_EMIT histClosing(); }

void ImageHistogramDialog::sync_apply() { apply_->setEnabled(model_.apply_enabled()); }

}  // namespace desk
