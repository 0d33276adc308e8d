// The form controls' property pages as models: each field bound to a property of the edited
// controls, in the order the pages exchange them; the extended-styles page is every control's.
#pragma once

#include <memory>
#include <string>

#include "controlbase/property_page.h"

namespace forms {

std::unique_ptr<CLWPropertyPage> make_extended_styles_page();
std::unique_ptr<CLWPropertyPage> make_text_box_page();
std::unique_ptr<CLWPropertyPage> make_list_box_page();
std::unique_ptr<CLWPropertyPage> make_combo_box_page();
std::unique_ptr<CLWPropertyPage> make_slider_page();
// The check box, radio button and push button: caption, value and the caption's side.
std::unique_ptr<CLWPropertyPage> make_button_page();
// The font page of the controls with the stock Font: face, size in points and style.
std::unique_ptr<CLWPropertyPage> make_font_page();

}  // namespace forms
