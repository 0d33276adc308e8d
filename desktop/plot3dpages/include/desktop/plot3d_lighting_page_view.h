// The lighting page's view: lighting on or off, the ambient light, the presets and eight light
// tabs with their colours, on/off state and position.
#pragma once

#include <array>

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/lighting_page.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace desk {

class Plot3DColourButton;

class Plot3DLightingPageView : public Plot3DPageViewOf<plot3d::pages::LightingPage> {
  Q_OBJECT
 public:
  Plot3DLightingPageView(plot3d::pages::LightingPage& page, QWidget* parent = nullptr);
  void store_model() override;

  QCheckBox* lighting_box() const { return lighting_; }
  QComboBox* preset_box() const { return presets_; }
  QTabBar* light_tabs() const { return tabs_; }
  Plot3DColourButton* ambient_button() const { return ambient_; }
  Plot3DColourButton* diffuse_button() const { return diffuse_; }
  QRadioButton* on_button() const { return on_; }
  QLineEdit* position_edit(int axis) const { return position_[static_cast<size_t>(axis)]; }

 private:
  void show_values() override;
  void changed() override;
  void show_enabled() override;
  QCheckBox* lighting_;
  Plot3DColourButton* ambient_;
  QComboBox* presets_;
  QTabBar* tabs_;
  Plot3DColourButton* diffuse_;
  Plot3DColourButton* specular_;
  QRadioButton* on_;
  QRadioButton* off_;
  std::array<QLineEdit*, 3> position_{};
  QCheckBox* directional_;
};

}  // namespace desk
