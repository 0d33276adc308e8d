#include "desktop/statistics_windows.h"

#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizardPage>
#include <tuple>

#include "desktop/modal_dialog.h"
#include "desktop/named_widget.h"
#include "desktop/script_editor_frame.h"
#include "desktop/script_editor_frame_model.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"

namespace desk {

StatisticsWizardSheet::StatisticsWizardSheet(statslink::ScriptWizardPageModel& model,
                                             QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Q-MINT Script Setup Wizard"));
  // One page: Finish, or Cancel to insert nothing.
  setOptions(options() | QWizard::NoBackButtonOnStartPage);
  auto* page = new QWizardPage;
  page->setFinalPage(true);
  if (model.error_page) {
    auto* layout = new QVBoxLayout(page);
    auto* error = named<QLabel>("Error", tr("No usable statistics program was found: install R so that the "
                                            "program \"Rscript\" is on the PATH. No component is inserted."));
    error->setWordWrap(true);
    layout->addWidget(error);
  } else {
    auto* layout = new QFormLayout(page);
    auto* script = named<QPlainTextEdit>("Script", QString::fromStdString(model.script));
    layout->addRow(tr("Script"), script);
    for (auto [name, label, value] : {std::tuple{"Inputs", tr("Number of inputs"), model.inputs},
                                      std::tuple{"Outputs", tr("Number of outputs"), model.outputs}}) {
      auto* spin = named<QSpinBox>(name);
      spin->setRange(0, statslink::kScriptPortLimit);
      spin->setValue(value);
      layout->addRow(label, spin);
    }
  }
  addPage(page);
}

void StatisticsWizardSheet::accept() {
  if (!model_.error_page) {
    model_.script = findChild<QPlainTextEdit*>(QStringLiteral("Script"))->toPlainText().toStdString();
    model_.inputs = findChild<QSpinBox*>(QStringLiteral("Inputs"))->value();
    model_.outputs = findChild<QSpinBox*>(QStringLiteral("Outputs"))->value();
  }
  QWizard::accept();
}

void install_statistics_windows(SiteServices& site, QWidget* parent) {
  install_statistics_page_rule();
  statslink::StatisticsDialogs d;
  d.wizard = modal_over<StatisticsWizardSheet>(parent);
  d.ask = [parent](const std::string& text) {
    return QMessageBox::question(parent, QObject::tr("Q-MINT Script"), QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
  };
  d.edit_script = [parent](const std::string& title, std::string& text) {
    ScriptEditorFrameModel m;
    m.title = title;
    m.help_context = 3300;
    m.contents = text;
    if (edit_script(m, parent) != kScriptEditorKept) return false;
    text = m.contents;
    return true;
  };
  site.offer(statslink::StatisticsDialogs::iid, lwfc::make_service_table(std::move(d)).Get());
}

}  // namespace desk
