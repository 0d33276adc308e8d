// A table component's own modal property sheet, opened by its Properties command: the control's
// pages as tabs of fields, OK and Cancel (no Apply); OK writes the changed fields and applies the
// pages in their order.
#pragma once

#include <QDialog>
#include <string>

#include "platform/unknown.h"
#include "sheetmath/component_sheets.h"

class QFont;
class QString;

namespace desk {

// A font field's text ("height;weight;italic;face") and the font it names.
QFont table_sheet_font(const QString& text);
QString table_sheet_font_text(const QFont& font);

class TablePropertiesDialog final : public QDialog {
  Q_OBJECT

 public:
  TablePropertiesDialog(IUnknown* control, const std::string& caption, QWidget* parent = nullptr);
  // False for a control without pages.
  bool ok() const { return model_.ok(); }
  ComponentSheet& model() { return model_; }
  // Writes the edits; false (with a message) when the control refuses a value.
  bool apply();

 private:
  ComponentSheet model_;
};

}  // namespace desk
