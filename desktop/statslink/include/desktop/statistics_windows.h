// The statistics components' windows: the script wizard's one page (the script and the two
// counts, named Script, Inputs and Outputs, or the Error page without a usable product) over
// its model, and install_statistics_windows(), which offers the components the wizard, the
// question box and the script editor in the program's site services and gives the property
// sheet the name pages' rule.
#pragma once

#include <QWizard>

#include "statslink/statistics_dialogs.h"

class SiteServices;

namespace desk {

class StatisticsWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  StatisticsWizardSheet(statslink::ScriptWizardPageModel& model, QWidget* parent = nullptr);
  // Finish writes the page into the model.
  void accept() override;

 private:
  statslink::ScriptWizardPageModel& model_;
};

// Offers in `site` the components' wizard, question box and script editor, parented to
// `parent`.
void install_statistics_windows(SiteServices& site, QWidget* parent);
// The component property sheet's rule for the script's name pages (installed with the windows).
void install_statistics_page_rule();

}  // namespace desk
