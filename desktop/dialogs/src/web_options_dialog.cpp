#include "desktop/web_options_dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "qt_strings.h"

namespace desk {

namespace web_options_dialog {

QPointer<CWebOptionsEx>& open_one() {
  static QPointer<CWebOptionsEx> dialog;
  return dialog;
}

webdlg::ProfileRead reader(ProfileStore& store) {
  return [&store](const std::string& name, const std::string& fallback) { return store.read("Preferences", name, fallback); };
}

QSpinBox* number_box(QWidget* parent, int value) {
  auto* box = new QSpinBox(parent);
  box->setRange(0, 10000);
  box->setValue(value);
  return box;
}

}  // namespace web_options_dialog

CWebOptionsEx::CWebOptionsEx(ProfileStore& store, QWidget* parent) : QDialog(parent), store_(store) {
  namespace w = web_options_dialog;
  setWindowTitle(tr("HTML Options"));
  const webdlg::HtmlLayoutOptions o = webdlg::HtmlLayoutOptions::load(w::reader(store));
  multiple_tables = new QCheckBox(tr("Use &multiple tables"), this);
  multiple_tables->setChecked(o.multiple_tables);
  border = w::number_box(this, o.border);
  cell_spacing = w::number_box(this, o.cell_spacing);
  filler = new QLineEdit(qs(o.filler), this);
  pixel_tolerance = w::number_box(this, o.pixel_tolerance);
  width = w::number_box(this, o.width);
  margin_bottom = new QLineEdit(qs(o.margin_bottom), this);
  margin_top = new QLineEdit(qs(o.margin_top), this);
  align = new QLineEdit(qs(o.align), this);
  valign = new QLineEdit(qs(o.valign), this);
  auto* form = new QFormLayout;
  form->addRow(multiple_tables);
  form->addRow(tr("&Border:"), border);
  form->addRow(tr("Cell &spacing:"), cell_spacing);
  form->addRow(tr("&Filler:"), filler);
  form->addRow(tr("&Pixel tolerance:"), pixel_tolerance);
  form->addRow(tr("&Width:"), width);
  form->addRow(tr("Margin b&ottom:"), margin_bottom);
  form->addRow(tr("Margin &top:"), margin_top);
  form->addRow(tr("&Align:"), align);
  form->addRow(tr("&Vertical align:"), valign);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  add_ok_cancel_buttons(this, layout);
  setAttribute(Qt::WA_DeleteOnClose);
}

void CWebOptionsEx::accept() {
  webdlg::HtmlLayoutOptions o;
  o.multiple_tables = multiple_tables->isChecked();
  o.border = border->value();
  o.cell_spacing = cell_spacing->value();
  o.filler = filler->text().toStdString();
  o.pixel_tolerance = pixel_tolerance->value();
  o.width = width->value();
  o.margin_bottom = margin_bottom->text().toStdString();
  o.margin_top = margin_top->text().toStdString();
  o.align = align->text().toStdString();
  o.valign = valign->text().toStdString();
  o.store([this](const std::string& name, const std::string& value) { return store_.write("Preferences", name, value); });
  QDialog::accept();
}

CWebOptionsEx* open_web_options() { return web_options_dialog::open_one().data(); }

CWebOptionsEx* show_web_options(QWidget* parent, ProfileStore* store) {
  static AppProfileStore program_profile;
  QPointer<CWebOptionsEx>& open = web_options_dialog::open_one();
  if (open.isNull()) open = new CWebOptionsEx(store != nullptr ? *store : program_profile, parent);
  open->show();
  open->raise();
  open->activateWindow();
  return open.data();
}

}  // namespace desk
