// The insertion wizard of the 3-D plot: three pages (plot type, drawing style, colouring), the
// set-up of a plot from the choices, and the sample data of the live preview.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "plot3d/model_properties.h"
#include "plot3d/model_set.h"
#include "plot3d/pages/colour_picker.h"

namespace plot3d::pages {

enum class WizardPlotType : int { surface = 0, contour = 1, vector_field = 2, bar = 3, data_points = 4 };

struct WizardChoices {
  int plotType = -1;
  int style = 0;
  bool numberedContours = false;
  int symbol = 0;      // 0 dot, 1 x, 2 plus, 3 box, 4 diamond
  int symbolSize = 1;  // 1 to 10
  int colouring = -1;  // 0 colormap, 1 white lit by the lights, 2 solid colour
  Colour solidColour = kDefaultButtonColour;
};

// What the set-up writes into the plot besides its first model; angles in degrees.
struct WizardView {
  double rotation = 0, tilt = 0, twist = 0;
  bool lighting = false;
};

// Sets up the view and model 0 (none: only the twist) for the choices; a style or colouring
// outside 0..2 ends the set-up there. Colours are written opaque.
void apply_wizard_settings(const WizardChoices& choices, WizardView& view, PlotModel* model, ModelOwner* owner = nullptr);

// The preview's samples: 6 x 6 values in memory order 6 i + j (x from i, y from j) of
// x^2 - y^2 on [-1, 1], or cos(y) + sin(x) on [-pi, pi] for contours; the vector field's two
// 5 x 5 planes.
std::vector<double> wizard_surface_sample(bool contour);
std::array<std::vector<double>, 2> wizard_vector_sample();

class PlotWizard {
 public:
  enum class Page { plot_type = 0, style = 1, colouring = 2 };
  struct Buttons {
    bool back = false, next = false, finish = false;
  };
  // The style page's controls for the plot type: the message keys of its three style
  // captions, and whether the numbered-contours box and the symbol controls show.
  struct StyleControls {
    std::array<const char*, 3> captions{};
    bool numberedShown = false;
    bool symbolShown = false;
  };

  // Opening: plot type, style and colouring 0, black solid colour; the preview is built.
  void open();
  Page page() const { return page_; }
  Buttons buttons() const;
  bool next();
  bool back();
  StyleControls style_controls() const;
  bool colour_button_enabled() const { return choices.colouring == 2; }
  // A choice changed on a page: the preview is set up again.
  void changed();

  WizardChoices choices;
  // Called after every change (the preview's refresh).
  std::function<void(const WizardChoices&)> onChanged;

 private:
  Page page_ = Page::plot_type;
};

// The live preview's plot: the sample of the plot type in model 0 with the choices applied on
// top of what the previous set-up left.
class WizardPreview {
 public:
  WizardPreview();
  void refresh(const WizardChoices& choices);
  ModelSet& models() { return models_; }
  const WizardView& view() const { return view_; }
  // Draws the preview with the current OpenGL context into a width x height viewport.
  void draw(int width, int height);

 private:
  ModelSet models_;
  WizardView view_;
};

}  // namespace plot3d::pages
