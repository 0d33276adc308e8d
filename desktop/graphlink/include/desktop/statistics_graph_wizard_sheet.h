// The statistics graph's insertion wizard, shown by the graph wizard when no graphing program is
// installed: one page with the axis and plot types, the number of inputs and the conditioning
// check, written into its page model at Finish. Choose... asks the program's choice of graph type
// (greyed when it lends none or has nothing to choose with).
#pragma once

#include <QWizard>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace graphlink {
struct StatisticsGraphWizardPage;
}

namespace desk {

class StatisticsGraphWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  StatisticsGraphWizardSheet(graphlink::StatisticsGraphWizardPage& page, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* axis() const { return axis_; }
  QLineEdit* plot() const { return plot_; }
  QSpinBox* inputs() const { return inputs_; }
  QCheckBox* conditioning() const { return conditioning_; }
  QPushButton* choose() const { return choose_; }

 private:
  void choose_graph_type();
  graphlink::StatisticsGraphWizardPage& page_;
  QLineEdit* axis_ = nullptr;
  QLineEdit* plot_ = nullptr;
  QSpinBox* inputs_ = nullptr;
  QCheckBox* conditioning_ = nullptr;
  QPushButton* choose_ = nullptr;
};

}  // namespace desk
