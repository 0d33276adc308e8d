// The special page's view: per model the contours of the chosen direction, the bar layout and
// spacing, the interpolation grid, the line style and the data points' connectivity.
#pragma once

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/special_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabBar;

namespace desk {

class Plot3DSpecialPageView : public Plot3DPageViewOf<plot3d::pages::SpecialPage> {
  Q_OBJECT
 public:
  Plot3DSpecialPageView(plot3d::pages::SpecialPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* model_tabs() const { return tabs_; }
  QComboBox* direction() const { return direction_; }
  QCheckBox* draw() const { return draw_; }
  QSpinBox* count() const { return count_; }
  QButtonGroup* bar_layout() const { return barLayout_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  QComboBox* direction_;
  QCheckBox* draw_;
  QCheckBox* fill_;
  QCheckBox* automatic_;
  QCheckBox* numbered_;
  QSpinBox* count_;
  QButtonGroup* barLayout_;
  QSpinBox* spacing_;
  QSpinBox* columns_;
  QSpinBox* rows_;
  QComboBox* lineStyle_;
  QButtonGroup* connectivity_;
};

}  // namespace desk
