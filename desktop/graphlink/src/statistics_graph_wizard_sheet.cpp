#include "desktop/statistics_graph_wizard_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QWizardPage>

#include "graphlink/graph_wizard_model.h"

namespace desk {

StatisticsGraphWizardSheet::StatisticsGraphWizardSheet(graphlink::StatisticsGraphWizardPage& page, QWidget* parent)
    : QWizard(parent), page_(page) {
  setWindowTitle(tr("Q-MINT Graph Setup Wizard"));
  auto* only = new QWizardPage;
  only->setTitle(tr("Graph type and inputs"));
  only->setFinalPage(true);
  auto* form = new QFormLayout(only);
  axis_ = new QLineEdit(QString::fromStdString(page.axis));
  plot_ = new QLineEdit(QString::fromStdString(page.plot));
  inputs_ = new QSpinBox;
  inputs_->setRange(1, 4);
  inputs_->setValue(page.inputs >= 1 && page.inputs <= 4 ? page.inputs : 1);
  conditioning_ = new QCheckBox(tr("The last input is a conditioning input"));
  conditioning_->setChecked(page.conditioning);
  form->addRow(tr("Axis type"), axis_);
  form->addRow(tr("Plot type"), plot_);
  form->addRow(tr("Number of inputs"), inputs_);
  form->addRow(conditioning_);
  addPage(only);
}

void StatisticsGraphWizardSheet::accept() {
  page_.axis = axis_->text().toStdString();
  page_.plot = plot_->text().toStdString();
  page_.inputs = inputs_->value();
  page_.conditioning = conditioning_->isChecked();
  QWizard::accept();
}

}  // namespace desk
