// The scripted component's windows: the three-page object wizard and the two-page export
// wizard over their models, the password prompt of protected user components, and the script
// editor with the JavaScript words. install_script_component_dialogs() offers them to the
// component in the program's site services.
#pragma once

#include <QWizard>

#include "desktop/script_syntax.h"

class QCheckBox;
class SiteServices;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

namespace tsscript {
class ExportWizardModel;
class ScriptWizardModel;
}  // namespace tsscript

namespace desk {

// The editor's key characters of JavaScript: case-sensitive, "//" comments, its keywords and
// the Math constants.
ScriptKeyChars javascript_key_chars();

class ScriptWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ScriptWizardSheet(tsscript::ScriptWizardModel& model, QWidget* parent = nullptr);
  bool validateCurrentPage() override;

  QListWidget* classes() const { return classes_; }
  QRadioButton* file_button() const { return file_; }
  QLineEdit* path() const { return path_; }
  QListWidget* engines() const { return engines_; }
  QSpinBox* inputs() const { return inputs_; }
  QSpinBox* outputs() const { return outputs_; }
  QLineEdit* name() const { return name_; }

 private:
  void show_choice();
  tsscript::ScriptWizardModel& model_;
  QListWidget* classes_ = nullptr;
  QRadioButton* list_ = nullptr;
  QRadioButton* file_ = nullptr;
  QCheckBox* check_ = nullptr;
  QLineEdit* path_ = nullptr;
  QListWidget* engines_ = nullptr;
  QSpinBox* inputs_ = nullptr;
  QSpinBox* outputs_ = nullptr;
  QLineEdit* name_ = nullptr;
};

class ExportWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ExportWizardSheet(tsscript::ExportWizardModel& model, QWidget* parent = nullptr);
  bool validateCurrentPage() override;

  QLineEdit* name() const { return name_; }
  QLineEdit* path() const { return path_; }
  QLineEdit* password() const { return password_; }
  QLineEdit* confirmation() const { return confirmation_; }
  // Warnings go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  tsscript::ExportWizardModel& model_;
  QLineEdit* name_ = nullptr;
  QLineEdit* path_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* confirmation_ = nullptr;
};

// Offers in `site` the editor, both wizards and the password prompt, parented to `parent`, and
// the worksheet side (install_script_worksheet_source).
void install_script_component_dialogs(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
