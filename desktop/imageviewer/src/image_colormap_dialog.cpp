#include "desktop/image_colormap_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/image_colour_button.h"
#include "desktop/image_histogram_dialog.h"

namespace desk {

ImageColourStrip::ImageColourStrip(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumHeight(16);
}

void ImageColourStrip::set_ramp(RampColour start, RampColour end, int count) {
  start_ = start, end_ = end, count_ = count;
  update();
}

void ImageColourStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const StripBand& band : colour_strip_bands(start_, end_, count_, width()))
    if (band.right > band.left)
      p.fillRect(band.left, 0, band.right - band.left, height(),
                 QColor(static_cast<int>(band.colour & 0xFF), static_cast<int>((band.colour >> 8) & 0xFF),
                        static_cast<int>((band.colour >> 16) & 0xFF)));
}

void ImageColourStrip::mouseMoveEvent(QMouseEvent* event) { Q_EMIT positionChanged(event->position().toPoint().x(), width()); }

ImageColormapDialog::ImageColormapDialog(const HistogramRecord& record, RampColour low, RampColour high, int colours,
                                         double window_low, double window_high, QWidget* parent)
    : QDialog(parent), record_(record), model_(&record_, low, high, colours, window_low, window_high) {
  setWindowTitle(tr("Colormap"));
  high_ = new ImageColourButton(tr("Highest level"), this);
  low_ = new ImageColourButton(tr("Lowest level"), this);
  high_->set_colour(high);
  low_->set_colour(low);
  colours_ = new QSpinBox(this);
  colours_->setRange(2, 256);
  colours_->setValue(model_.colours());
  level_ = new QLineEdit(this);
  level_->setReadOnly(true);
  strip_ = new ImageColourStrip(this);
  histogram_ = new ImageHistogramWidget(model_.histogram(), this);
  auto* form = new QFormLayout;
  form->addRow(low_);
  form->addRow(high_);
  form->addRow(tr("Colours"), colours_);
  form->addRow(tr("Level"), level_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(histogram_, 1);
  layout->addWidget(strip_);
  layout->addLayout(form);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(low_, &ImageColourButton::colourChanged, this, [this](uint32_t c) {
    model_.set_low_colour(c);
    refresh();
  });
  connect(high_, &ImageColourButton::colourChanged, this, [this](uint32_t c) {
    model_.set_high_colour(c);
    refresh();
  });
  connect(colours_, &QSpinBox::valueChanged, this, [this](int n) {
    model_.set_colours_text(std::to_string(n));
    refresh();
  });
  connect(strip_, &ImageColourStrip::positionChanged, this, [this](int x, int width) {
    model_.strip_position(x, width);
    level_->setText(QString::fromStdString(model_.level_text()));
  });
  level_->setText(QString::fromStdString(model_.level_text()));
  refresh();
}

void ImageColormapDialog::refresh() { strip_->set_ramp(model_.low_colour(), model_.high_colour(), model_.colours()); }

}  // namespace desk
