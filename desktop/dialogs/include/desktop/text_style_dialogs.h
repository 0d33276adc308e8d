// The Text Styles window and the style definition window over their models.
#pragma once

#include <QDialog>

#include "sheetdialogs/style_definition_model.h"
#include "sheetdialogs/style_list_model.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class docDocument;

namespace desk {

class CStyleDefineDialog : public QDialog {
  Q_OBJECT
 public:
  CStyleDefineDialog(StyleDefinitionModel& model, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* name = nullptr;
  QComboBox* based_on = nullptr;
  QLabel* description = nullptr;
  QLabel* message = nullptr;
  QPushButton* ok = nullptr;

 private:
  void refresh();
  StyleDefinitionModel& model_;
};

class CStyleSheetsDialog : public QDialog {
  Q_OBJECT
 public:
  CStyleSheetsDialog(docDocument* doc, QWidget* parent = nullptr);

  QListWidget* list = nullptr;
  QPushButton* apply = nullptr;
  QPushButton* create = nullptr;
  QPushButton* modify = nullptr;
  QPushButton* remove = nullptr;

 private:
  void refresh();
  StyleListModel model_;
};

// Runs a style definition window on the model; true on OK.
bool run_style_define_dialog(QWidget* parent, StyleDefinitionModel& model);
// The Text Styles window on the document.
void run_text_styles_dialog(QWidget* parent, docDocument* doc);

}  // namespace desk
