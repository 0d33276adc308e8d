#include "desktop/plot3d_colour_button.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/message_texts.h"

namespace desk {

namespace {

QColor colour_button_qcolor(plot3d::pages::Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
plot3d::pages::Colour colour_button_value(const QColor& q) { return plot3d::pages::rgb(q.red(), q.green(), q.blue()); }

}  // namespace

Plot3DColourButton::Plot3DColourButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  model_.onUpdate = [this](plot3d::pages::Colour c) {
    update();
    Q_EMIT colourChanged(c);
  };
  connect(this, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(colour_button_qcolor(model_.colour()), this);
    if (chosen.isValid()) model_.set_colour(colour_button_value(chosen));
  });
}

void Plot3DColourButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter p(this);
  const QRect swatch(4, (height() - 10) / 2, 16, 10);
  if (isEnabled()) p.fillRect(swatch, colour_button_qcolor(model_.colour()));
  p.setPen(palette().color(QPalette::Shadow));
  p.drawRect(swatch.adjusted(-1, -1, 0, 0));
}

void Plot3DColourButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    setFocus();
    open_picker(event->globalPosition().toPoint());
    return;
  }
  QPushButton::mouseReleaseEvent(event);
}

Plot3DQuickColourPicker* Plot3DColourButton::open_picker(const QPoint& global) {
  auto* picker = new Plot3DQuickColourPicker([this](plot3d::pages::Colour c) { model_.colour_picked(c); }, this);
  picker->move(global);
  picker->show();
  return picker;
}

Plot3DQuickColourPicker::Plot3DQuickColourPicker(std::function<void(plot3d::pages::Colour)> listener, QWidget* parent)
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), model_(std::move(listener)) {
  setAttribute(Qt::WA_DeleteOnClose);
  model_.show(pos().x(), pos().y());
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->setSpacing(1);
  const auto& table = plot3d::pages::colour_table();
  for (int i = 0; i < 48; ++i) {
    auto* b = new QToolButton(this);
    b->setFixedSize(14, 14);
    const QColor c = colour_button_qcolor(table[static_cast<size_t>(i)]);
    b->setStyleSheet(QString("background-color: %1; border: 1px solid gray;").arg(c.name()));
    const int row = i < 40 ? i / 8 : 5 + (i - 40) / 8;
    grid->addWidget(b, row, i % 8);
    connect(b, &QToolButton::clicked, this, [this, i] {
      model_.command(plot3d::pages::QuickColourPicker::kFirstFixedCommand + i);
      close_when_done();
    });
    swatches_.push_back(b);
  }
  layout->addLayout(grid);
  more_ = new QPushButton(QString::fromUtf8(Msg("Plot3DMoreColours")), this);
  layout->addWidget(more_);
  connect(more_, &QPushButton::clicked, this, [this] {
    const QColor chosen = QColorDialog::getColor(Qt::white, nullptr);
    model_.more_colours(chosen.isValid() ? std::optional(colour_button_value(chosen)) : std::nullopt);
    close_when_done();
  });
}

QAbstractButton* Plot3DQuickColourPicker::swatch(int i) const { return swatches_[static_cast<size_t>(i)]; }

void Plot3DQuickColourPicker::keyPressEvent(QKeyEvent* event) {
  model_.key(event->key() == Qt::Key_Escape ? 27 : 0);
  close_when_done();
  QFrame::keyPressEvent(event);
}

void Plot3DQuickColourPicker::moveEvent(QMoveEvent* event) {
  model_.moved_to(event->pos().x(), event->pos().y());
  if (model_.torn_off()) setWindowTitle(QString::fromStdString(model_.title()));
  QFrame::moveEvent(event);
}

void Plot3DQuickColourPicker::close_when_done() {
  if (!model_.open()) close();
}

}  // namespace desk
