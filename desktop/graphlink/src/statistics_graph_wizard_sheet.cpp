#include "desktop/statistics_graph_wizard_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QWizardPage>
#include <string>

#include "desktop/graph_type_choice.h"
#include "desktop/named_widget.h"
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
  auto* axis = named<QLineEdit>("AxisType", QString::fromStdString(page.axis));
  auto* plot = named<QLineEdit>("PlotType", QString::fromStdString(page.plot));
  auto* inputs = named<QSpinBox>("Inputs");
  inputs->setRange(1, 4);
  inputs->setValue(page.inputs >= 1 && page.inputs <= 4 ? page.inputs : 1);
  auto* conditioning = named<QCheckBox>("Conditioning", tr("The last input is a conditioning input"));
  conditioning->setChecked(page.conditioning);
  form->addRow(tr("Axis type"), axis);
  form->addRow(tr("Plot type"), plot);
  auto* choose = named<QPushButton>("ChooseGraphType", tr("C&hoose..."));
  const ts::ComPtr<IGraphTypeChoice> choice = statistics_graph_wizard_detail::graph_type_choice();
  choose->setEnabled(choice && choice->CanChooseGraphType());
  connect(choose, &QPushButton::clicked, this, [this] { choose_graph_type(); });
  form->addRow(choose);
  form->addRow(tr("Number of inputs"), inputs);
  form->addRow(conditioning);
  addPage(only);
}

QLineEdit* StatisticsGraphWizardSheet::axis() const { return findChild<QLineEdit*>(QStringLiteral("AxisType")); }
QLineEdit* StatisticsGraphWizardSheet::plot() const { return findChild<QLineEdit*>(QStringLiteral("PlotType")); }

void StatisticsGraphWizardSheet::choose_graph_type() {
  const ts::ComPtr<IGraphTypeChoice> choice = statistics_graph_wizard_detail::graph_type_choice();
  if (!choice) return;
  std::string axis_type = axis()->text().toStdString(), plot_type = plot()->text().toStdString();
  if (choice->ChooseGraphType(&axis_type, &plot_type, this) != S_OK) return;
  axis()->setText(QString::fromStdString(axis_type));
  plot()->setText(QString::fromStdString(plot_type));
}

void StatisticsGraphWizardSheet::accept() {
  page_.axis = axis()->text().toStdString();
  page_.plot = plot()->text().toStdString();
  page_.inputs = findChild<QSpinBox*>(QStringLiteral("Inputs"))->value();
  page_.conditioning = findChild<QCheckBox*>(QStringLiteral("Conditioning"))->isChecked();
  QWizard::accept();
}

}  // namespace desk
