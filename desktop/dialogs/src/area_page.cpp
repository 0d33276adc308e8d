#include "desktop/area_page.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "desktop/choice_widgets.h"
#include "graphformat/area_props_page.h"
#include "qt_strings.h"
#include "sheetcore/document.h"
#include "sheetcore/property_undo_units.h"
#include "sheetdialogs/property_targets.h"

namespace desk {

namespace area_page_view {

void show_check(QCheckBox* box, int state) {
  box->setTristate(state == kIndeterminate);
  box->setCheckState(check_state_of(state, kIndeterminate));
}

}  // namespace area_page_view

CAreaProps::CAreaProps(docDocument& doc, const std::vector<docRegion*>& targets, QWidget* parent)
    : PropertyPage(parent), doc_(doc), targets_(targets) {
  name = new QLineEdit(this);
  name->setMaxLength(kAreaNameLimit);
  show_name = new QCheckBox(tr("Show &name"), this);
  show_icon = new QCheckBox(tr("Show &icon"), this);
  show_border = new QCheckBox(tr("Show &border"), this);
  show_time_stamp = new QCheckBox(tr("Show lock &time stamp"), this);
  auto* form = new QFormLayout(this);
  form->addRow(tr("&Area name:"), name);
  for (QCheckBox* box : {show_name, show_icon, show_border, show_time_stamp}) form->addRow(box);
  connect(name, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (model_ == nullptr) return;
    model_->set_name(text.toStdString());
    area_page_view::show_check(show_name, model_->check_1049);
  });
}

CAreaProps::~CAreaProps() = default;

void CAreaProps::load() {
  model_ = std::make_unique<AreaPropsPage>(targets_, doc_.current_region());
  name->setText(qs(model_->name));
  area_page_view::show_check(show_name, model_->check_1049);
  area_page_view::show_check(show_icon, model_->check_1050);
  area_page_view::show_check(show_border, model_->check_1051);
  area_page_view::show_check(show_time_stamp, model_->check_1053);
}

std::string CAreaProps::store() {
  if (model_ == nullptr) return {};
  model_->name = name->text().toStdString();
  model_->check_1049 = check_value_of(show_name, kIndeterminate);
  model_->check_1050 = check_value_of(show_icon, kIndeterminate);
  model_->check_1051 = check_value_of(show_border, kIndeterminate);
  model_->check_1053 = check_value_of(show_time_stamp, kIndeterminate);
  model_->ok([this](const AreaPropsPage::UndoUnit& unit) {
    propsheet::add_undo_unit(doc_, create_rgn_props_area_undo_unit(doc_, *unit.area));
  });
  doc_.document_changed(1);
  return {};
}

}  // namespace desk
