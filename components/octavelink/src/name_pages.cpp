#include "name_pages.h"

#include <cstdio>

#include "matlab_ctrl.h"

namespace octavelink {
namespace {

constexpr const char* kRefusedNameCharacters = " ;\"'^*!&$#@()[]{}:?/\\|~`+-=,><";

LWPageInfo name_page_info(NameSide side) {
  const bool in = side == NameSide::inputs;
  LWPageInfo info{in ? "Input Names" : "Output Names", {}};
  for (int k = 0; k < 4; ++k)
    info.fields.push_back(
        {LWPageField::text, name_property(side, k), (in ? "Input " : "Output ") + std::to_string(k + 1), {}});
  info.fields.push_back({LWPageField::button, in ? kDefaultInputNames : kDefaultOutputNames, "Defaults", {}});
  return info;
}

}  // namespace

bool matlab_name_acceptable(const std::string& name) {
  return name.find_first_of(kRefusedNameCharacters) == std::string::npos;
}

std::string trimmed_variable_name(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string refused_name_message(NameSide side, int k, const std::string& name) {
  const char* format = side == NameSide::inputs ? "The name of input %d, \"%s\", is not a valid variable name."
                                                : "The name of output %d, \"%s\", is not a valid variable name.";
  const int size = std::snprintf(nullptr, 0, format, k + 1, name.c_str());
  std::string text(static_cast<size_t>(size), '\0');
  std::snprintf(text.data(), text.size() + 1, format, k + 1, name.c_str());
  return text;
}

std::string name_property(NameSide side, int k) {
  return (side == NameSide::inputs ? "InputName" : "OutputName") + std::to_string(k);
}

MatlabNamePage::MatlabNamePage(NameSide side) : CLWPropertyPage(name_page_info(side)), side_(side) {}

bool MatlabNamePage::OnPropInit(CLWOleControl* control) {
  auto* matlab = dynamic_cast<CMatlabCtrl*>(control);
  if (matlab == nullptr) return false;
  const int32_t ports = side_ == NameSide::inputs ? matlab->GetInputs() : matlab->GetOutputs();
  for (int k = 0; k < 4; ++k) mutable_info().fields[static_cast<size_t>(k)].enabled = ports >= k + 1;
  return true;
}

const char* MatlabNamePage::HelpTopic(NameSide side, bool in_dataflow) {
  if (side == NameSide::inputs)
    return in_dataflow ? "LinkweaverMatlab_component_properties_inpu.html" : "Dialog_MATLAB_component_properties_Input.html";
  return in_dataflow ? "LinkweaverMatlab_component_properties_outp.html" : "Dialog_MATLAB_component_properties_Output.html";
}

std::vector<std::unique_ptr<CLWPropertyPage>> make_name_pages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(std::make_unique<MatlabNamePage>(NameSide::inputs));
  pages.push_back(std::make_unique<MatlabNamePage>(NameSide::outputs));
  return pages;
}

}  // namespace octavelink
