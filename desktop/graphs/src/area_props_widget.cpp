#include "desktop/area_props_widget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace desk {

namespace area_props_view {

Qt::CheckState state_of(int check) {
  return check == kIndeterminate ? Qt::PartiallyChecked : check != 0 ? Qt::Checked : Qt::Unchecked;
}

int check_of(const QCheckBox* box) {
  switch (box->checkState()) {
    case Qt::PartiallyChecked: return kIndeterminate;
    case Qt::Checked: return 1;
    default: return 0;
  }
}

}  // namespace area_props_view

AreaPropsWidget::AreaPropsWidget(AreaPropsPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* form = new QFormLayout(this);
  name = new QLineEdit(QString::fromStdString(page.name));
  name->setMaxLength(kAreaNameLimit);
  form->addRow(tr("&Name:"), name);
  const auto add = [&](QCheckBox*& box, const QString& text, int check) {
    box = new QCheckBox(text);
    box->setTristate(check == kIndeterminate);
    box->setCheckState(area_props_view::state_of(check));
    form->addRow(box);
  };
  add(show_name, tr("Show &Name"), page.check_1049);
  add(show_icon, tr("Show &Icon"), page.check_1050);
  add(show_border, tr("Show &Border"), page.check_1051);
  add(show_time_stamp, tr("Show &Time Stamp"), page.check_1053);
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
    page_.set_name(text.toStdString());
    show_name->setCheckState(area_props_view::state_of(page_.check_1049));
  });
}

void AreaPropsWidget::ok(const AreaPropsPage::UndoSink& undo) {
  page_.name = name->text().toStdString();
  page_.check_1049 = area_props_view::check_of(show_name);
  page_.check_1050 = area_props_view::check_of(show_icon);
  page_.check_1051 = area_props_view::check_of(show_border);
  page_.check_1053 = area_props_view::check_of(show_time_stamp);
  page_.ok(undo);
}

}  // namespace desk
