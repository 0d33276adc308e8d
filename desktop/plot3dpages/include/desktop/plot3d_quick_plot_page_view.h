// The QuickPlot data page's view: per model the ranges of the function's variables, the grid
// intervals and the record's three-way choice.
#pragma once

#include <array>

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/quick_plot_page.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabBar;

namespace desk {

class Plot3DQuickPlotPageView : public Plot3DPageViewOf<plot3d::pages::QuickPlotPage> {
  Q_OBJECT
 public:
  Plot3DQuickPlotPageView(plot3d::pages::QuickPlotPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* model_tabs() const { return tabs_; }
  // u from, u to, v from, v to.
  QLineEdit* range_edit(int k) const { return ranges_[static_cast<size_t>(k)]; }
  QSpinBox* intervals(int k) const { return k == 0 ? intervalsU_ : intervalsV_; }
  QLabel* first_label() const { return firstLabel_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  std::array<QLineEdit*, 4> ranges_{};
  QSpinBox* intervalsU_;
  QSpinBox* intervalsV_;
  QButtonGroup* flag_;
  QLabel* firstLabel_;
  QLabel* secondLabel_;
};

}  // namespace desk
