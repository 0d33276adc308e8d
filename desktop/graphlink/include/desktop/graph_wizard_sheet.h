// The graph component's insertion wizard: page 1 the category of plots and the link check box,
// page 2 the plot type and the column counts of the inputs, over the wizard's model.
// install_graph_wizard() offers it to the component's wizard.
#pragma once

#include <QWizard>

#include <array>
#include <functional>

class QCheckBox;
class SiteServices;
class QLabel;
class QLineEdit;
class QListWidget;

namespace graphlink {
class GraphWizardModel;
}

namespace desk {

class GraphWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  GraphWizardSheet(graphlink::GraphWizardModel& model, QWidget* parent = nullptr);
  bool validateCurrentPage() override;
  void initializePage(int id) override;

  QListWidget* categories() const { return categories_; }
  QCheckBox* link() const { return link_; }
  QListWidget* plots() const { return plots_; }
  QLineEdit* count(int which) const { return counts_[static_cast<size_t>(which)]; }
  QLabel* count_label(int which) const { return labels_[static_cast<size_t>(which)]; }
  // Warnings go through this (tests replace it).
  std::function<void(const QString&)> warn;

 private:
  void follow_entry(int row);
  graphlink::GraphWizardModel& model_;
  QListWidget* categories_ = nullptr;
  QCheckBox* link_ = nullptr;
  QListWidget* plots_ = nullptr;
  std::array<QLineEdit*, 3> counts_{};
  std::array<QLabel*, 3> labels_{};
};

// Offers in `site` the graph component's wizard windows: its pages in this window, parented to
// `parent` (and, without the graphing program, the statistics graph's page).
void install_graph_wizard(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
