// The script component's variable-name pages, as models: the names of the first four input
// ports on one page and of the first four output ports on the other. OK writes every acceptable
// name (trimmed; a name with a blank or a punctuation mark is refused with a message and keeps
// the port's old name); Defaults puts all eight names of the side back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace octavelink {

class CMatlabCtrl;

enum class NameSide { inputs, outputs };

// True when the text holds none of the characters a variable name cannot have.
bool matlab_name_acceptable(const std::string& name);

// The message box of the pages: caption and text.
using NameMessageFn = std::function<void(const std::string& caption, const std::string& text)>;

class MatlabNamePage {
 public:
  explicit MatlabNamePage(NameSide side) : side_(side) {}

  // Keeps the control and its port count of the side.
  bool OnPropInit(CMatlabCtrl* control);
  // The edits show the names of ports 0 to 3; edit k is enabled when the side has k + 1 ports.
  void InitDialog();
  void SetEdit(int k, std::string text) { edits_[static_cast<size_t>(k)] = std::move(text); }
  const std::string& edit(int k) const { return edits_[static_cast<size_t>(k)]; }
  bool enabled(int k) const { return enabled_[static_cast<size_t>(k)]; }
  // Writes the four names (also from disabled edits); a refused one is reported and kept.
  void OnOK(const NameMessageFn& message_box);
  void Defaults();
  static const char* HelpTopic(NameSide side, bool in_dataflow);

 private:
  NameSide side_;
  CMatlabCtrl* control_ = nullptr;
  int32_t ports_ = 0;
  std::array<std::string, 4> edits_;
  std::array<bool, 4> enabled_{};
};

}  // namespace octavelink
