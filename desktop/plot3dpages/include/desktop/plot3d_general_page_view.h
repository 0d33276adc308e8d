// The general page's view: view angles and zoom, axes style, box and border with their colours,
// constrained view, and the plot kind of each model on its tab.
#pragma once

#include <array>

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/general_page.h"

class QButtonGroup;
class QCheckBox;
class QDoubleSpinBox;
class QTabBar;

namespace desk {

class Plot3DColourButton;

class Plot3DGeneralPageView : public Plot3DPageViewOf<plot3d::pages::GeneralPage> {
  Q_OBJECT
 public:
  Plot3DGeneralPageView(plot3d::pages::GeneralPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* model_tabs() const { return tabs_; }
  QButtonGroup* kind_group() const { return kinds_; }
  QDoubleSpinBox* angle(int k) const { return angles_[static_cast<size_t>(k)]; }  // rotation, tilt, twist, zoom
  QCheckBox* box_check() const { return box_; }
  Plot3DColourButton* box_colour() const { return boxColour_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  QButtonGroup* kinds_;
  QButtonGroup* axesStyle_;
  std::array<QDoubleSpinBox*, 4> angles_{};
  QCheckBox* box_;
  QCheckBox* border_;
  QCheckBox* constrained_;
  Plot3DColourButton* boxColour_;
  Plot3DColourButton* borderColour_;
};

}  // namespace desk
