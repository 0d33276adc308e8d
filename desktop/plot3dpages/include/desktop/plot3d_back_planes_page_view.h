// The back-planes page's view: one tab a plane; fill, border, grid lines, ticks, subdivisions,
// their colours and line weights.
#pragma once

#include <array>

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/back_planes_page.h"

class QCheckBox;
class QTabBar;

namespace desk {

class Plot3DColourButton;
class Plot3DFloatSpin;

class Plot3DBackPlanesPageView : public Plot3DPageViewOf<plot3d::pages::BackPlanesPage> {
  Q_OBJECT
 public:
  Plot3DBackPlanesPageView(plot3d::pages::BackPlanesPage& page, QWidget* parent = nullptr);
  void store_model() override;

  enum Check { fill, border, hGrid, vGrid, hTicks, vTicks, hSubdivisions, vSubdivisions, hSubTicks, vSubTicks, kChecks };
  enum Colour { fillColour, hGridColour, vGridColour, hSubdivisionColour, vSubdivisionColour, kColours };
  enum Weight { hGridWeight, vGridWeight, hSubdivisionWeight, vSubdivisionWeight, kWeights };
  QTabBar* plane_tabs() const { return tabs_; }
  QCheckBox* check(Check c) const { return checks_[c]; }
  Plot3DColourButton* colour(Colour c) const { return colours_[c]; }
  Plot3DFloatSpin* weight(Weight w) const { return weights_[w]; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  std::array<QCheckBox*, kChecks> checks_{};
  std::array<Plot3DColourButton*, kColours> colours_{};
  std::array<Plot3DFloatSpin*, kWeights> weights_{};
};

}  // namespace desk
