#include "desktop/image_colormap_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/image_colour_button.h"
#include "desktop/image_histogram_dialog.h"
#include "desktop/named_widget.h"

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
  auto* high_button = named<ImageColourButton>("High", tr("Highest level"), this);
  auto* low_button = named<ImageColourButton>("Low", tr("Lowest level"), this);
  high_button->set_colour(high);
  low_button->set_colour(low);
  auto* colours_box = named<QSpinBox>("Colours", this);
  colours_box->setRange(2, 256);
  colours_box->setValue(model_.colours());
  auto* level = named<QLineEdit>("Level", this);
  level->setReadOnly(true);
  auto* strip = named<ImageColourStrip>("Strip", this);
  auto* histogram = new ImageHistogramWidget(model_.histogram(), this);
  auto* form = new QFormLayout;
  form->addRow(low_button);
  form->addRow(high_button);
  form->addRow(tr("Colours"), colours_box);
  form->addRow(tr("Level"), level);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(histogram, 1);
  layout->addWidget(strip);
  layout->addLayout(form);
  add_ok_cancel_buttons(this, layout);
  const auto refresh = [this, strip] { strip->set_ramp(model_.low_colour(), model_.high_colour(), model_.colours()); };
  connect(low_button, &ImageColourButton::colourChanged, this, [this, refresh](uint32_t c) {
    model_.set_low_colour(c);
    refresh();
  });
  connect(high_button, &ImageColourButton::colourChanged, this, [this, refresh](uint32_t c) {
    model_.set_high_colour(c);
    refresh();
  });
  connect(colours_box, &QSpinBox::valueChanged, this, [this, refresh](int n) {
    model_.set_colours_text(std::to_string(n));
    refresh();
  });
  connect(strip, &ImageColourStrip::positionChanged, this, [this, level](int x, int width) {
    model_.strip_position(x, width);
    level->setText(QString::fromStdString(model_.level_text()));
  });
  level->setText(QString::fromStdString(model_.level_text()));
  refresh();
}

}  // namespace desk
