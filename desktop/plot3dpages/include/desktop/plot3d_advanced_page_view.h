// The advanced page's view: perspective, viewing distance, fog, vertical scale, printing, the
// spectrum and colormap of every model, and each model's shininess, transparency and offset.
#pragma once

#include <array>

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/advanced_page.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabBar;

namespace desk {

class Plot3DFloatSpin;

class Plot3DAdvancedPageView : public Plot3DPageViewOf<plot3d::pages::AdvancedPage> {
  Q_OBJECT
 public:
  Plot3DAdvancedPageView(plot3d::pages::AdvancedPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* model_tabs() const { return tabs_; }
  QSpinBox* shininess() const { return shininess_; }
  QSpinBox* transparency() const { return transparency_; }
  QComboBox* colormap() const { return colormap_; }
  QCheckBox* perspective() const { return perspective_; }
  QSpinBox* viewing_distance() const { return distance_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QCheckBox* perspective_;
  QSpinBox* distance_;
  QCheckBox* fog_;
  QSpinBox* verticalScale_;
  QCheckBox* quality_;
  QCheckBox* makeDefault_;
  std::array<QCheckBox*, 3> spectrum_{};
  QComboBox* colormap_;
  QTabBar* tabs_;
  QSpinBox* shininess_;
  QSpinBox* transparency_;
  Plot3DFloatSpin* offset_;
};

}  // namespace desk
