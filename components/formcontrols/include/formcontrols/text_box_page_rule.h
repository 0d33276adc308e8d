// The enabling rule of the text box page, shared by the control's page and the window that
// shows it: the alignment list and the scroll options only while "Multiline" is checked,
// "Password" only while it is not; every other field always.
#pragma once

#include <array>
#include <string_view>

namespace forms {

// The fields that only a multiline text box has.
inline constexpr std::array<std::string_view, 4> kMultilineOnlyFields = {"TextAlignment", "HorizontalScroll",
                                                                          "VerticalScroll", "AutoVScroll"};
inline constexpr std::string_view kPasswordField = "Password";

inline bool text_box_page_field_enabled(std::string_view property, bool multiline_checked) {
  for (std::string_view multiline_only : kMultilineOnlyFields)
    if (property == multiline_only) return multiline_checked;
  if (property == kPasswordField) return !multiline_checked;
  return true;
}

}  // namespace forms
