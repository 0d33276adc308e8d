// The insertion wizard's page as a model: its boxes, their enabling, and the settings it gives a
// new viewer or fills itself from.
#pragma once

#include <string_view>

#include "imageviewer/picture_wizard_steps.h"
#include "imageviewer/viewer_settings.h"

namespace imageviewer {

class PictureWizardPage final : public PictureWizardSteps {
 public:
  // `in_dataflow`: the page runs in the data-flow program, which offers three inputs and outputs.
  explicit PictureWizardPage(bool in_dataflow = false) : in_dataflow_(in_dataflow) {}

  PictureWizardChoices choices() const override { return choices_; }
  void set_choices(const PictureWizardChoices& choices) override { choices_ = choices; }
  PictureWizardEnabling enabling() const override;

  bool in_dataflow() const { return in_dataflow_; }
  // The settings in the order the viewer applies them, radio indexes mapped to colour models.
  ViewerSettings settings() const;
  // The boxes from a viewer's settings.
  void fill(const ViewerSettings& settings);

 private:
  PictureWizardChoices choices_;
  bool in_dataflow_;
};

// Whether a window's text names the data-flow program: its first 10 characters are "Linkweaver",
// in any case.
bool names_dataflow_program(std::string_view text);

}  // namespace imageviewer
