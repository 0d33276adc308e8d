// The image viewer's insertion wizard as a window layer drives it. The wizard and its page live
// in the viewer's module, so every step is a virtual call into that module: the window layer
// needs no more of it than this header. The program's window that shows the page is offered to
// the wizard as PictureWizardWindows among the services its container lends it; the module
// exports kPicturePageEnablingEntry.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/guid.h"

namespace imageviewer {

// What the page's boxes hold.
struct PictureWizardChoices {
  bool output_picture = false;    // the picture's values leave on output ports
  bool output_selection = false;  // the selection's coordinates leave on a port
  int32_t input_model = 0;        // radio index: greyscale, RGB, HSV, HLS
  int32_t output_model = -1;      // radio index; -1: none chosen (greyscale)
  bool no_input = false;          // the viewer keeps its picture itself, without an input port
  bool three_outputs = false;     // the picture's values as three matrices
  bool three_inputs = false;      // the input as three matrices
  bool operator==(const PictureWizardChoices&) const = default;
};

// Which of the page's boxes are enabled and shown.
struct PictureWizardEnabling {
  bool input_models = true;
  bool output_models = false;
  bool three_inputs_shown = false;
  bool three_inputs_enabled = true;
  bool three_outputs_shown = false;
  bool three_outputs_enabled = false;
  bool operator==(const PictureWizardEnabling&) const = default;
};

class PictureWizardSteps {
 public:
  virtual PictureWizardChoices choices() const = 0;
  // The boxes read back after a click; the enabling follows.
  virtual void set_choices(const PictureWizardChoices& choices) = 0;
  virtual PictureWizardEnabling enabling() const = 0;

 protected:
  ~PictureWizardSteps() = default;
};

// The program's window of the wizard, as a table of window callbacks (lwfc/service_table.h);
// without it, or with `show_page` empty, the wizard is cancelled at once.
struct PictureWizardWindows {
  static constexpr IID iid = ts::make_guid("9D3A6E52-17C4-4B8E-A0F5-3C82E61B7D49");
  // Shows the page; true when the user finished it.
  std::function<bool(PictureWizardSteps& steps)> show_page;
};
// The viewer module's entry that gives the page's enabling for given boxes, as the page has it
// in the running program: the viewer's property sheet, which shows the same boxes, follows it.
using PicturePageEnablingEntry = void (*)(const PictureWizardChoices* choices, PictureWizardEnabling* enabling);
inline constexpr const char* kPicturePageEnablingEntry = "TsxPicturePageEnabling";

}  // namespace imageviewer
