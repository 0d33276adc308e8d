// The statistics components' windows: the script wizard's one page (the script and the two
// counts, or the error page without a usable product) over its model, and
// install_statistics_windows(), which offers the components the wizard, the question box and
// the script editor in the program's site services and gives the property sheet the name
// pages' rule.
#pragma once

#include <QWizard>

#include "statslink/statistics_dialogs.h"

class QLabel;
class SiteServices;
class QPlainTextEdit;
class QSpinBox;

namespace desk {

class StatisticsWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  StatisticsWizardSheet(statslink::ScriptWizardPageModel& model, QWidget* parent = nullptr);
  // Finish writes the page into the model.
  void accept() override;

  QPlainTextEdit* script() const { return script_; }
  QSpinBox* inputs() const { return inputs_; }
  QSpinBox* outputs() const { return outputs_; }
  QLabel* error() const { return error_; }

 private:
  statslink::ScriptWizardPageModel& model_;
  QPlainTextEdit* script_ = nullptr;
  QSpinBox* inputs_ = nullptr;
  QSpinBox* outputs_ = nullptr;
  QLabel* error_ = nullptr;
};

// Offers in `site` the components' wizard, question box and script editor, parented to
// `parent`.
void install_statistics_windows(SiteServices& site, QWidget* parent);
// The component property sheet's rule for the script's name pages (installed with the windows).
void install_statistics_page_rule();

}  // namespace desk
