#include "desktop/table_property_sheet.h"
#include "desktop/whole_tab_titles.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFont>
#include <QMessageBox>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>

#include "desktop/component_sheet_pages.h"

namespace desk {

QFont table_sheet_font(const QString& text) {
  // "height;weight;italic;face": height in pixels (negative: the character height).
  const QStringList parts = text.split(';');
  QFont font;
  if (parts.size() < 4) return font;
  font.setFamily(parts.mid(3).join(';'));
  const int height = parts[0].toInt();
  if (height != 0) font.setPixelSize(height < 0 ? -height : height);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(parts[1].toInt(), 1, 1000)));
  font.setItalic(parts[2] == "1");
  return font;
}

QString table_sheet_font_text(const QFont& font) {
  const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 96.0 / 72.0);
  return QString("%1;%2;%3;%4")
      .arg(-std::max(pixels, 1))
      .arg(static_cast<int>(font.weight()))
      .arg(font.italic() ? 1 : 0)
      .arg(font.family().left(31));
}

TablePropertiesDialog::TablePropertiesDialog(IUnknown* control, const std::string& caption, QWidget* parent)
    : QDialog(parent), model_(control) {
  setWindowTitle(QString::fromStdString(caption));
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  desk::show_whole_tab_titles(*tabs);
  layout->addWidget(tabs);
  add_component_sheet_pages(tabs, model_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    if (apply()) accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TablePropertiesDialog::apply() {
  std::string error;
  if (model_.apply(&error)) return true;
  QMessageBox::warning(this, windowTitle(), tr("The value of \"%1\" is not accepted.").arg(QString::fromStdString(error)));
  return false;
}

}  // namespace desk
