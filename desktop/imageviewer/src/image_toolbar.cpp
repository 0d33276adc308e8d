#include "desktop/image_toolbar.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "desktop/image_toolbar_model.h"

namespace desk {

namespace {
// The viewer's command ids behind the buttons.
struct ToolbarButton {
  uint32_t id;
  const char* text;
};
constexpr ToolbarButton kToolbarButtons[] = {
    {33200, "Zoom In"},  {33201, "Zoom Out"}, {33203, "1:1"},       {33202, "Fit"},       {33308, "Flip H"},
    {33309, "Flip V"},   {33310, "Transpose"}, {33312, "Rotate CW"}, {33313, "Rotate CCW"}, {33315, "Reset"},
    {33221, "Point"},    {33218, "Rectangle"}, {33220, "Row"},       {33219, "Column"},    {33217, "Pan"},
    {33306, "Histogram"}, {33304, "Colormap"}};
constexpr const char* kReadoutLabels[] = {"X", "Y", "R", "G", "B"};
}  // namespace

ImageToolBar::ImageToolBar(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setWindowTitle(tr("Image"));
  auto* grid = new QGridLayout(this);
  int column = 0;
  for (const ToolbarButton& b : kToolbarButtons) {
    auto* button = new QToolButton(this);
    button->setText(tr(b.text));
    const uint32_t id = b.id;
    connect(button, &QToolButton::clicked, this, [this, id] { Q_EMIT command(id); });
    grid->addWidget(button, column / 5, column % 5);
    ++column;
  }
  const int row = (column + 4) / 5;
  for (int i = 0; i < 5; ++i) {
    grid->addWidget(new QLabel(tr(kReadoutLabels[i]), this), row + i / 2, (i % 2) * 2);
    fields_[static_cast<size_t>(i)] = new QLineEdit(this);
    fields_[static_cast<size_t>(i)]->setReadOnly(true);
    grid->addWidget(fields_[static_cast<size_t>(i)], row + i / 2, (i % 2) * 2 + 1);
  }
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
  QWidget::showEvent(event);
}

// The close box hides the bar; the viewer shows it again.
void ImageToolBar::closeEvent(QCloseEvent* event) {
  event->ignore();
  hide();
}

}  // namespace desk
