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

ViewerSettings PictureWizardPage::settings() const {
  ViewerSettings s;
  s.color_data_type = model_of_radio(choices_.input_model);
  s.no_inputs = choices_.no_input;
  s.color_data_type_out = model_of_radio(choices_.output_model);
  s.pixel_output = choices_.output_picture;
  s.coordinates_output = choices_.output_selection;
  s.three_inputs = choices_.three_inputs;
  s.three_pixel_outputs = choices_.three_outputs;
  return s;
}

void PictureWizardPage::fill(const ViewerSettings& s) {
  choices_.input_model = radio_of_model(s.color_data_type);
  choices_.no_input = s.no_inputs;
  choices_.output_model = radio_of_model(s.color_data_type_out);
  choices_.output_picture = s.pixel_output;
  choices_.output_selection = s.coordinates_output;
  choices_.three_inputs = s.three_inputs;
  choices_.three_outputs = s.three_pixel_outputs;
}

bool names_dataflow_program(std::string_view text) {
  constexpr std::string_view kDataflowProgram = "Linkweaver";
  return text.size() >= kDataflowProgram.size() &&
         strncasecmp(text.data(), kDataflowProgram.data(), kDataflowProgram.size()) == 0;
}

}  // namespace imageviewer
