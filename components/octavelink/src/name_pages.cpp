#include "name_pages.h"

#include <cstdio>

#include "matlab_ctrl.h"

namespace octavelink {
namespace {

constexpr const char* kRefusedNameCharacters = " ;\"'^*!&$#@()[]{}:?/\\|~`+-=,><";

std::string trimmed_variable_name(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

struct NamePageTexts {
  const char* caption;
  const char* format;  // port number, name
};

NamePageTexts name_page_texts(NameSide side) {
  return side == NameSide::inputs
             ? NamePageTexts{"Input Variable Names", "The name of input %d, \"%s\", is not a valid variable name."}
             : NamePageTexts{"Output Variable Names", "The name of output %d, \"%s\", is not a valid variable name."};
}

}  // namespace

bool matlab_name_acceptable(const std::string& name) {
  return name.find_first_of(kRefusedNameCharacters) == std::string::npos;
}

bool MatlabNamePage::OnPropInit(CMatlabCtrl* control) {
  control_ = control;
  if (control_ == nullptr) return false;
  ports_ = side_ == NameSide::inputs ? control_->GetInputs() : control_->GetOutputs();
  return true;
}

void MatlabNamePage::InitDialog() {
  if (control_ == nullptr) return;
  for (int k = 0; k < 4; ++k) {
    edits_[static_cast<size_t>(k)] = side_ == NameSide::inputs ? control_->input_name(k) : control_->output_name(k);
    enabled_[static_cast<size_t>(k)] = ports_ >= k + 1;
  }
}

void MatlabNamePage::OnOK(const NameMessageFn& message_box) {
  if (control_ == nullptr) return;
  control_->SetModifiedFlag();
  const NamePageTexts texts = name_page_texts(side_);
  for (int k = 0; k < 4; ++k) {
    const std::string name = trimmed_variable_name(edits_[static_cast<size_t>(k)]);
    if (matlab_name_acceptable(name)) {
      if (side_ == NameSide::inputs)
        control_->SetInputName(k, name);
      else
        control_->SetOutputName(k, name);
      continue;
    }
    if (!message_box) continue;
    const int size = std::snprintf(nullptr, 0, texts.format, k + 1, name.c_str());
    std::string text(static_cast<size_t>(size), '\0');
    std::snprintf(text.data(), text.size() + 1, texts.format, k + 1, name.c_str());
    message_box(texts.caption, text);
  }
}

void MatlabNamePage::Defaults() {
  if (control_ == nullptr) return;
  if (side_ == NameSide::inputs)
    control_->ResetInputNames();
  else
    control_->ResetOutputNames();
  for (int k = 0; k < 4; ++k)
    edits_[static_cast<size_t>(k)] = side_ == NameSide::inputs ? control_->input_name(k) : control_->output_name(k);
}

const char* MatlabNamePage::HelpTopic(NameSide side, bool in_dataflow) {
  if (side == NameSide::inputs)
    return in_dataflow ? "LinkweaverMatlab_component_properties_inpu.html" : "Dialog_MATLAB_component_properties_Input.html";
  return in_dataflow ? "LinkweaverMatlab_component_properties_outp.html" : "Dialog_MATLAB_component_properties_Output.html";
}

}  // namespace octavelink
