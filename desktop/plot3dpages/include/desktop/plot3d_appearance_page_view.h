// The appearance page's view: per model its fill, lines and points with their colour sources,
// colours, width, size and symbol.
#pragma once

#include "desktop/plot3d_property_sheet.h"
#include "plot3d/pages/appearance_page.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QTabBar;

namespace desk {

class Plot3DColourButton;
class Plot3DFloatSpin;

class Plot3DAppearancePageView : public Plot3DPageViewOf<plot3d::pages::AppearancePage> {
  Q_OBJECT
 public:
  Plot3DAppearancePageView(plot3d::pages::AppearancePage& page, QWidget* parent = nullptr);
  void store_model() override;

  QTabBar* model_tabs() const { return tabs_; }
  QButtonGroup* fill_style() const { return fillStyle_; }
  QButtonGroup* line_style() const { return lineStyle_; }
  QCheckBox* hidden_lines() const { return hidden_; }
  QCheckBox* points() const { return points_; }
  Plot3DColourButton* fill_colour() const { return fillColour_; }

 private:
  void show_values() override;
  void show_enabled() override;
  QTabBar* tabs_;
  QButtonGroup* fillStyle_;
  QButtonGroup* lineStyle_;
  QButtonGroup* fillSource_;
  QButtonGroup* lineSource_;
  QButtonGroup* pointSource_;
  QCheckBox* halfFill_;
  QCheckBox* smooth_;
  QCheckBox* hidden_;
  QCheckBox* points_;
  Plot3DColourButton* fillColour_;
  Plot3DColourButton* lineColour_;
  Plot3DColourButton* pointColour_;
  Plot3DFloatSpin* lineWidth_;
  Plot3DFloatSpin* pointSize_;
  QComboBox* symbol_;
};

}  // namespace desk
