#include "imageviewer/picture_wizard_page.h"

#include <strings.h>

namespace imageviewer {

PictureWizardEnabling PictureWizardPage::enabling() const {
  PictureWizardEnabling e;
  e.input_models = !choices_.no_input;
  e.output_models = choices_.output_picture;
  e.three_inputs_shown = in_dataflow_;
  e.three_inputs_enabled = e.input_models;
  e.three_outputs_shown = in_dataflow_;
  e.three_outputs_enabled = e.output_models;
  return e;
}

namespace {

// The wizard's switches and the settings they stand for.
struct Switch {
  bool PictureWizardChoices::*choice;
  bool ViewerSettings::*setting;
};
constexpr Switch kPictureSwitches[] = {
    {&PictureWizardChoices::no_input, &ViewerSettings::no_inputs},
    {&PictureWizardChoices::output_picture, &ViewerSettings::pixel_output},
    {&PictureWizardChoices::output_selection, &ViewerSettings::coordinates_output},
    {&PictureWizardChoices::three_inputs, &ViewerSettings::three_inputs},
    {&PictureWizardChoices::three_outputs, &ViewerSettings::three_pixel_outputs},
};

}  // namespace

ViewerSettings PictureWizardPage::settings() const {
  ViewerSettings s;
  s.color_data_type = model_of_radio(choices_.input_model);
  s.color_data_type_out = model_of_radio(choices_.output_model);
  for (const Switch& w : kPictureSwitches) s.*w.setting = choices_.*w.choice;
  return s;
}

void PictureWizardPage::fill(const ViewerSettings& s) {
  choices_.input_model = radio_of_model(s.color_data_type);
  choices_.output_model = radio_of_model(s.color_data_type_out);
  for (const Switch& w : kPictureSwitches) choices_.*w.choice = s.*w.setting;
}

bool names_dataflow_program(std::string_view text) {
  constexpr std::string_view kDataflowProgram = "Linkweaver";
  return text.size() >= kDataflowProgram.size() &&
         strncasecmp(text.data(), kDataflowProgram.data(), kDataflowProgram.size()) == 0;
}

}  // namespace imageviewer
