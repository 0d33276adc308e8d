#include "desktop/region_attributes_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "desktop/dialog_buttons.h"
#include "desktop/modal_runner.h"
#include "sheetcore/region.h"

namespace desk {

namespace region_attributes_dialog {

struct KindName {
  int kind;
  const char* name;
};

constexpr KindName kKindNames[] = {
    {RK_EQUATION, "Math"},          {RK_TEXT, "Text"},         {RK_PAGEBREAK, "Page break"},
    {RK_LOCK, "Area"},              {RK_INCLUDE, "Reference"}, {RK_WINDOW_PROXY, "Component"},
    {RK_BITMAP, "Picture"},         {RK_METAFILE, "Picture"},  {RK_COLLAPSE_BAR, "Collapsed area"},
};

QString kind_text(int kind) {
  for (const KindName& row : kKindNames)
    if (row.kind == kind) return QDialog::tr(row.name);
  return QDialog::tr("Region");
}

}  // namespace region_attributes_dialog

CEditAttrDlg::CEditAttrDlg(docRegion& region, QWidget* parent) : QDialog(parent) {
  setWindowTitle(tr("Region Attributes"));
  const shpBox box = region.getBox();
  kind = new QLabel(region_attributes_dialog::kind_text(region.region_type()), this);
  label = new QLabel(QString::number(region.get_region_tag()), this);
  place = new QLabel(tr("%1, %2").arg(box.left()).arg(box.top()), this);
  size = new QLabel(tr("%1 x %2").arg(box.right() - box.left()).arg(box.bottom() - box.top()), this);
  auto* form = new QFormLayout;
  form->addRow(tr("Kind:"), kind);
  form->addRow(tr("Label:"), label);
  form->addRow(tr("Position:"), place);
  form->addRow(tr("Size:"), size);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  add_ok_cancel_buttons(this, layout);
}

bool run_region_attributes_dialog(QWidget* parent, docRegion& region) {
  return modal_accepted<CEditAttrDlg>(parent, region);
}

}  // namespace desk
