#include "desktop/statistics_graph_wizard_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWizardPage>
#include <string>

#include "desktop/graph_type_choice.h"
#include "graphlink/graph_wizard_model.h"
#include "sheetmath/control_site_services.h"

namespace desk {
namespace statistics_graph_wizard_detail {

// The program's choice of graph type, if it lends one.
ts::ComPtr<IGraphTypeChoice> graph_type_choice() {
  ts::ComPtr<IGraphTypeChoice> choice;
  if (FAILED(query_control_site_service(IGraphTypeChoice::iid, reinterpret_cast<void**>(choice.ReleaseAndGetAddressOf()))))
    choice.Reset();
  return choice;
}

}  // namespace statistics_graph_wizard_detail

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
  choose_ = new QPushButton(tr("C&hoose..."));
  choose_->setObjectName(QStringLiteral("ChooseGraphType"));
  const ts::ComPtr<IGraphTypeChoice> choice = statistics_graph_wizard_detail::graph_type_choice();
  choose_->setEnabled(choice && choice->CanChooseGraphType());
  connect(choose_, &QPushButton::clicked, this, [this] { choose_graph_type(); });
  form->addRow(choose_);
  form->addRow(tr("Number of inputs"), inputs_);
  form->addRow(conditioning_);
  addPage(only);
}

void StatisticsGraphWizardSheet::choose_graph_type() {
  const ts::ComPtr<IGraphTypeChoice> choice = statistics_graph_wizard_detail::graph_type_choice();
  if (!choice) return;
  std::string axis = axis_->text().toStdString(), plot = plot_->text().toStdString();
  if (choice->ChooseGraphType(&axis, &plot, this) != S_OK) return;
  axis_->setText(QString::fromStdString(axis));
  plot_->setText(QString::fromStdString(plot));
}

void StatisticsGraphWizardSheet::accept() {
  page_.axis = axis_->text().toStdString();
  page_.plot = plot_->text().toStdString();
  page_.inputs = inputs_->value();
  page_.conditioning = conditioning_->isChecked();
  QWizard::accept();
}

}  // namespace desk
