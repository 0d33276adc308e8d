#include "desktop/statistics_windows.h"

#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWizardPage>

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
    error_ = new QLabel(tr("No usable statistics program was found: install R so that the "
                           "program \"Rscript\" is on the PATH. No component is inserted."));
    error_->setWordWrap(true);
    layout->addWidget(error_);
  } else {
    auto* layout = new QFormLayout(page);
    script_ = new QPlainTextEdit(QString::fromStdString(model.script));
    inputs_ = new QSpinBox;
    outputs_ = new QSpinBox;
    for (QSpinBox* spin : {inputs_, outputs_}) spin->setRange(0, statslink::kScriptPortLimit);
    inputs_->setValue(model.inputs);
    outputs_->setValue(model.outputs);
    layout->addRow(tr("Script"), script_);
    layout->addRow(tr("Number of inputs"), inputs_);
    layout->addRow(tr("Number of outputs"), outputs_);
  }
  addPage(page);
}

void StatisticsWizardSheet::accept() {
  if (!model_.error_page) {
    model_.script = script_->toPlainText().toStdString();
    model_.inputs = inputs_->value();
    model_.outputs = outputs_->value();
  }
  QWizard::accept();
}

void install_statistics_windows(SiteServices& site, QWidget* parent) {
  install_statistics_page_rule();
  statslink::StatisticsDialogs d;
  d.wizard = [parent](statslink::ScriptWizardPageModel& page) {
    StatisticsWizardSheet sheet(page, parent);
    return sheet.exec() == QDialog::Accepted;
  };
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
