#include "desktop/area_props_widget.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "desktop/choice_widgets.h"

namespace desk {

AreaPropsWidget::AreaPropsWidget(AreaPropsPage& page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* form = new QFormLayout(this);
  name = new QLineEdit(QString::fromStdString(page.name));
  name->setMaxLength(kAreaNameLimit);
  form->addRow(tr("&Name:"), name);
  const auto add = [&](QCheckBox*& box, const QString& text, int check) {
    box = new QCheckBox(text);
    box->setTristate(check == kIndeterminate);
    box->setCheckState(check_state_of(check, kIndeterminate));
    form->addRow(box);
  };
  add(show_name, tr("Show &Name"), page.check_1049);
  add(show_icon, tr("Show &Icon"), page.check_1050);
  add(show_border, tr("Show &Border"), page.check_1051);
  add(show_time_stamp, tr("Show &Time Stamp"), page.check_1053);
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
    page_.set_name(text.toStdString());
    show_name->setCheckState(check_state_of(page_.check_1049, kIndeterminate));
  });
}

void AreaPropsWidget::ok(const AreaPropsPage::UndoSink& undo) {
  page_.name = name->text().toStdString();
  page_.check_1049 = check_value_of(show_name, kIndeterminate);
  page_.check_1050 = check_value_of(show_icon, kIndeterminate);
  page_.check_1051 = check_value_of(show_border, kIndeterminate);
  page_.check_1053 = check_value_of(show_time_stamp, kIndeterminate);
  page_.ok(undo);
}

}  // namespace desk
