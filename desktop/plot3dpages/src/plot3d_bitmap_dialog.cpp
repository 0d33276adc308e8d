#include "desktop/plot3d_bitmap_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "platform/message_texts.h"

namespace desk {

namespace {

QButtonGroup* radio_column(QWidget* owner, QHBoxLayout* row, const char* title_key, const char* item_key,
                           std::initializer_list<int> values, int checked) {
  auto* box = new QGroupBox(QString::fromUtf8(Msg(title_key)), owner);
  auto* column = new QVBoxLayout(box);
  auto* group = new QButtonGroup(owner);
  int id = 0;
  for (int v : values) {
    auto* b = new QRadioButton(QString::fromUtf8(Msg(item_key)).arg(v), box);
    column->addWidget(b);
    group->addButton(b, id);
    b->setChecked(id == checked);
    ++id;
  }
  row->addWidget(box);
  return group;
}

}  // namespace

Plot3DBitmapDialog::Plot3DBitmapDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromUtf8(Msg("Plot3DBitmapCaption")));
  model_.open();
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  resolution_ = radio_column(this, row, "Plot3DBitmapResolution", "Plot3DBitmapDpi", {150, 300, 600, 1200},
                             model_.resolutionChoice);
  depth_ = radio_column(this, row, "Plot3DBitmapDepth", "Plot3DBitmapBits", {8, 16, 24}, model_.depthChoice);
  layout->addLayout(row);
  add_ok_cancel_buttons(this, layout);
}

void Plot3DBitmapDialog::accept() {
  model_.resolutionChoice = resolution_->checkedId();
  model_.depthChoice = depth_->checkedId();
  QDialog::accept();
}

std::optional<plot3d::BitmapChoice> Plot3DBitmapDialog::ask(QWidget* parent) {
  Plot3DBitmapDialog dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.model().choice();
}

}  // namespace desk
