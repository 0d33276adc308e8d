// The statistics graph's insertion wizard, shown by the graph wizard when no graphing program is
// installed: one page with the axis and plot types, the number of inputs and the conditioning
// check, written into its page model at Finish. Choose... asks the program's choice of graph type
// (greyed when it lends none or has nothing to choose with). Its fields are named
// AxisType, PlotType, Inputs and Conditioning, the button ChooseGraphType.
#pragma once

#include <QWizard>

class QLineEdit;

namespace graphlink {
struct StatisticsGraphWizardPage;
}

namespace desk {

class StatisticsGraphWizardSheet final : public QWizard {
  Q_OBJECT

 public:
  StatisticsGraphWizardSheet(graphlink::StatisticsGraphWizardPage& page, QWidget* parent = nullptr);
  void accept() override;

 private:
  void choose_graph_type();
  QLineEdit* axis() const;
  QLineEdit* plot() const;
  graphlink::StatisticsGraphWizardPage& page_;
};

}  // namespace desk
