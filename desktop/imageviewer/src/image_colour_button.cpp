#include "desktop/image_colour_button.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QWidgetAction>

namespace desk {

namespace {
QColor qcolour_of(uint32_t c) { return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF)); }
uint32_t colour_of_q(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 | static_cast<uint32_t>(c.blue()) << 16;
}
}  // namespace

ImageColourButton::ImageColourButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  picker_ = new QMenu(this);
  auto* grid_host = new QWidget(picker_);
  auto* grid = new QGridLayout(grid_host);
  grid->setSpacing(1);
  for (int i = 0; i < kPickerColours; ++i) {
    auto* swatch = new QToolButton(grid_host);
    swatch->setFixedSize(14, 14);
    swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
    swatch->setStyleSheet(QStringLiteral("background-color: %1").arg(qcolour_of(picker_colours()[static_cast<size_t>(i)]).name()));
    const uint32_t command = kPickerFirstCommand + static_cast<uint32_t>(i);
    connect(swatch, &QToolButton::clicked, this, [this, command] {
      choose_picker_command(command);
      picker_->close();
    });
    grid->addWidget(swatch, i / 8, i % 8);
  }
  auto* action = new QWidgetAction(picker_);
  action->setDefaultWidget(grid_host);
  picker_->addAction(action);
  connect(this, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(qcolour_of(model_.colour()), this);
    if (chosen.isValid()) set_colour(colour_of_q(chosen));
  });
}

void ImageColourButton::set_colour(uint32_t colour) {
  if (!model_.set_colour(colour)) return;
  update();
  Q_EMIT colourChanged(colour);
}

void ImageColourButton::choose_picker_command(uint32_t command) {
  if (auto c = picker_colour_of(command)) set_colour(*c);
}

void ImageColourButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    setFocus();
    picker_->popup(mapToGlobal(event->position().toPoint()));
    return;
  }
  QPushButton::mouseReleaseEvent(event);
}

void ImageColourButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().button());
  const QRect swatch(2, 2, 16, 10);
  if (isEnabled()) p.fillRect(swatch, qcolour_of(model_.colour()));
  p.setPen(palette().dark().color());
  p.drawRect(swatch.adjusted(-1, -1, 0, 0));
  if (!text().isEmpty()) {
    p.setPen(isEnabled() ? palette().buttonText().color() : palette().mid().color());
    p.drawText(rect().adjusted(24, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
  }
  if (hasFocus()) {
    p.setPen(Qt::DotLine);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace desk
