#include "desktop/graph_wizard_sheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWizardPage>

#include "desktop/modal_dialog.h"
#include "desktop/statistics_graph_wizard_sheet.h"
#include "graphlink/graph_wizard_model.h"
#include "lwfc/service_table.h"
#include "sheetcore/site_services.h"

namespace desk {

GraphWizardSheet::GraphWizardSheet(graphlink::GraphWizardModel& model, QWidget* parent)
    : QWizard(parent), model_(model) {
  setWindowTitle(tr("Wizard"));
  warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

  auto* first = new QWizardPage;
  first->setTitle(tr("Kind of graph"));
  auto* first_layout = new QVBoxLayout(first);
  categories_ = new QListWidget;
  for (int32_t c = 0; c < graphlink::kPlotCategories; ++c)
    categories_->addItem(QString::fromUtf8(graphlink::plot_category_name(c)));
  categories_->setCurrentRow(0);
  link_ = new QCheckBox(tr("Link to the graph file"));
  first_layout->addWidget(categories_);
  first_layout->addWidget(link_);
  connect(categories_, &QListWidget::itemDoubleClicked, this, [this] { next(); });
  addPage(first);

  auto* second = new QWizardPage;
  second->setTitle(tr("Plot type"));
  second->setFinalPage(true);
  auto* second_layout = new QVBoxLayout(second);
  plots_ = new QListWidget;
  second_layout->addWidget(plots_);
  auto* form = new QFormLayout;
  const char* names[3] = {"Columns of X:", "Columns of Y:", "Columns of Z:"};
  for (size_t i = 0; i < 3; ++i) {
    labels_[i] = new QLabel(tr(names[i]));
    counts_[i] = new QLineEdit;
    form->addRow(labels_[i], counts_[i]);
  }
  second_layout->addLayout(form);
  connect(plots_, &QListWidget::currentRowChanged, this, [this](int row) { follow_entry(row); });
  connect(plots_, &QListWidget::itemDoubleClicked, this, [this] {
    if (validateCurrentPage()) accept();
  });
  addPage(second);
}

void GraphWizardSheet::initializePage(int id) {
  if (id == 1) {
    plots_->clear();
    for (int32_t i = 0; i < model_.entry_count(); ++i)
      plots_->addItem(QString::fromStdString(model_.entry_name(i)));
    plots_->setCurrentRow(0);
    follow_entry(0);
  }
  QWizard::initializePage(id);
}

void GraphWizardSheet::follow_entry(int row) {
  if (row < 0) return;
  model_.select_entry(row);
  for (size_t i = 0; i < 3; ++i) {
    const auto& field = model_.count(static_cast<graphlink::GraphWizardModel::Count>(i));
    counts_[i]->setText(QString::fromStdString(field.text));
    counts_[i]->setEnabled(field.enabled);
    counts_[i]->setVisible(field.shown);
    labels_[i]->setVisible(field.shown);
  }
}

bool GraphWizardSheet::validateCurrentPage() {
  if (currentId() == 0) {
    model_.select_category(categories_->currentRow() >= 0 ? categories_->currentRow() : 0);
    model_.link_flag = link_->isChecked();
    return true;
  }
  for (size_t i = 0; i < 3; ++i)
    model_.set_count_text(static_cast<graphlink::GraphWizardModel::Count>(i),
                          counts_[i]->text().trimmed().toStdString());
  std::string error;
  if (model_.finish(error)) return true;
  warn(QString::fromStdString(error));
  return false;
}

void install_graph_wizard(SiteServices& site, QWidget* parent) {
  graphlink::GraphWizardWindows windows;
  windows.wizard = modal_over<GraphWizardSheet>(parent);
  windows.statistics_wizard = modal_over<StatisticsGraphWizardSheet>(parent);
  site.offer(graphlink::GraphWizardWindows::iid, lwfc::make_service_table(std::move(windows)).Get());
}

}  // namespace desk
