// The scripted component's wizards: the three-page object wizard and the two-page export
// wizard over their models. The object wizard's fields are named Classes, File, Path, Engines,
// Inputs, Outputs and Name; the export wizard's Name, Path, Password and Confirmation.
#pragma once

#include <QWizard>
#include <functional>

namespace tsscript {
class ExportWizardModel;
class ScriptWizardModel;
}  // namespace tsscript

namespace desk {

class ScriptWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ScriptWizardSheet(tsscript::ScriptWizardModel& model, QWidget* parent = nullptr);

 private:
  tsscript::ScriptWizardModel& model_;
};

class ExportWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  ExportWizardSheet(tsscript::ExportWizardModel& model, QWidget* parent = nullptr);
  // Warnings go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  tsscript::ExportWizardModel& model_;
};

}  // namespace desk
