// The script component's variable-name pages in the container's property sheet: the names of
// the first four input ports on one page and of the first four output ports on the other, an
// edit enabled only for a port the component has, and a Defaults button that puts all eight
// names of the side back at once. The names are checked where the component takes them
// (`take_variable_name`): trimmed, and refused with a message when they hold a blank or a
// punctuation mark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "controlbase/property_page.h"

namespace octavelink {

enum class NameSide { inputs, outputs };

// True when the text holds none of the characters a variable name cannot have.
bool matlab_name_acceptable(const std::string& name);
// The text without leading and trailing white space.
std::string trimmed_variable_name(const std::string& text);
// The message of a refused name of port `k` (from 0).
std::string refused_name_message(NameSide side, int k, const std::string& name);

// The named properties of the pages: "InputName<k>", "OutputName<k>" and the buttons.
std::string name_property(NameSide side, int k);
inline constexpr const char* kDefaultInputNames = "DefaultInputNames";
inline constexpr const char* kDefaultOutputNames = "DefaultOutputNames";

class MatlabNamePage final : public CLWPropertyPage {
 public:
  explicit MatlabNamePage(NameSide side);
  // Edit k is enabled when the component has k + 1 ports of the side.
  bool OnPropInit(CLWOleControl* control) override;
  static const char* HelpTopic(NameSide side, bool in_dataflow);

 private:
  NameSide side_;
};

std::vector<std::unique_ptr<CLWPropertyPage>> make_name_pages();

}  // namespace octavelink
