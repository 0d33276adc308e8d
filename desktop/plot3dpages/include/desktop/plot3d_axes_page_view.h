// The axes page's view: one tab an axis; colour, numbers, grids, scale, line weight, label and
// the axis's grid lines and ticks on its two planes (three-state boxes).
#pragma once

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/axes_page.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTabBar;

namespace desk {

class Plot3DColourButton;
class Plot3DFloatSpin;

class Plot3DAxesPageView : public Plot3DPageViewOf<plot3d::pages::AxesPage> {
  Q_OBJECT
 public:
  Plot3DAxesPageView(plot3d::pages::AxesPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* axis_tabs() const { return tabs_; }
  QCheckBox* grid_lines() const { return gridLines_; }
  QCheckBox* auto_scale() const { return autoScale_; }
  QLineEdit* minimum() const { return min_; }
  QLineEdit* maximum() const { return max_; }
  Plot3DColourButton* grid_colour() const { return gridColour_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  Plot3DColourButton* axisColour_;
  QCheckBox* numbered_;
  QCheckBox* autoGrid_;
  QCheckBox* autoScale_;
  QLineEdit* min_;
  QLineEdit* max_;
  QSpinBox* grids_;
  Plot3DFloatSpin* axisWeight_;
  QCheckBox* showLabel_;
  QLineEdit* label_;
  QCheckBox* gridLines_;
  QCheckBox* ticks_;
  Plot3DColourButton* gridColour_;
  Plot3DFloatSpin* gridWeight_;
};

}  // namespace desk
