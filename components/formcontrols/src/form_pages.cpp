#include "formcontrols/form_pages.h"

namespace forms {

namespace form_pages_detail {

LWPageField check(const char* property, const char* label) { return {LWPageField::check, property, label, {}}; }
LWPageField number(const char* property, const char* label) { return {LWPageField::integer, property, label, {}}; }
LWPageField choice(const char* property, const char* label, std::vector<std::string> choices) {
  return {LWPageField::radio, property, label, std::move(choices)};
}

std::unique_ptr<CLWPropertyPage> page(const char* title, std::vector<LWPageField> fields) {
  return std::make_unique<CLWPropertyPage>(LWPageInfo{title, std::move(fields)});
}

}  // namespace form_pages_detail

std::unique_ptr<CLWPropertyPage> make_extended_styles_page() {
  using namespace form_pages_detail;
  return page("Extended Styles", {check("AcceptFiles", "Accept files"), check("ClientEdge", "Client edge"),
                                  check("LeftScrollBar", "Left scroll bar"), check("ModalFrame", "Modal frame"),
                                  check("RightToLeftReadingOrder", "Right-to-left reading order"),
                                  check("RightAlignedText", "Right-aligned text"), check("StaticEdge", "Static edge"),
                                  check("Transparent", "Transparent")});
}

std::unique_ptr<CLWPropertyPage> make_text_box_page() {
  using namespace form_pages_detail;
  return page("Text Box",
              {check("AutoHScroll", "Auto horizontal scroll"), check("AutoVScroll", "Auto vertical scroll"),
               check("Border", "Border"), check("HorizontalScroll", "Horizontal scroll"),
               check("Lowercase", "Lowercase"), check("Multiline", "Multiline"),
               check("NoHideSelection", "No hide selection"), check("Number", "Number"),
               check("OEMConvert", "OEM convert"), check("Password", "Password"), check("ReadOnly", "Read-only"),
               choice("TextAlignment", "Alignment", {"Left", "Centre", "Right"}), check("Uppercase", "Uppercase"),
               check("VerticalScroll", "Vertical scroll"), check("WantsReturn", "Wants return")});
}

std::unique_ptr<CLWPropertyPage> make_list_box_page() {
  using namespace form_pages_detail;
  return page("List Box", {check("DisableNoScroll", "Disable no scroll"), check("HorizontalScroll", "Horizontal scroll"),
                           check("NoIntegralHeight", "No integral height"), check("Sort", "Sort"),
                           check("VerticalScroll", "Vertical scroll")});
}

std::unique_ptr<CLWPropertyPage> make_combo_box_page() {
  using namespace form_pages_detail;
  return page("Combo Box", {check("DisableNoScroll", "Disable no scroll"), check("AutoHScroll", "Auto horizontal scroll"),
                            check("Lowercase", "Lowercase"), check("NoIntegralHeight", "No integral height"),
                            check("OEMConvert", "OEM convert"), check("Sort", "Sort"), check("Uppercase", "Uppercase"),
                            check("AutoVScroll", "Auto vertical scroll"),
                            choice("Style", "Type", {"Simple", "Drop-down", "Drop-down list"})});
}

std::unique_ptr<CLWPropertyPage> make_slider_page() {
  using namespace form_pages_detail;
  return page("Slider", {choice("Point", "Tick marks", {"Both sides", "Top or left", "Bottom or right"}),
                         choice("Orientation", "Orientation", {"Horizontal", "Vertical"}),
                         check("AutoTicks", "Automatic ticks"), check("Border", "Border"),
                         number("MaxRange", "Maximum"), number("MinRange", "Minimum"),
                         check("EnableSelection", "Enable selection"), check("Ticks", "Tick marks shown"),
                         number("TickFrequency", "Tick frequency")});
}

std::unique_ptr<CLWPropertyPage> make_button_page() {
  using namespace form_pages_detail;
  return page("Button", {{LWPageField::text, "Text", "Caption", {}}, number("Value", "Value"),
                         check("LeftText", "Caption on the left"), check("Border", "Border")});
}

std::unique_ptr<CLWPropertyPage> make_font_page() {
  using namespace form_pages_detail;
  return page("Font", {{LWPageField::text, "FontName", "Font", {}}, number("FontSize", "Size"), check("FontBold", "Bold"),
                       check("FontItalic", "Italic"), check("FontUnderline", "Underline"),
                       check("FontStrikethrough", "Strikeout")});
}

}  // namespace forms
