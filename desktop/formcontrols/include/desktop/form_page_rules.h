// The form controls' pages in the component property sheet, whose fields are named by their
// properties: on the text box page the alignment and scroll options are enabled only while
// "Multiline" is checked, "Password" only while it is not.
#pragma once

class QWidget;

namespace desk {

// Connects the rule on every text box page below `sheet` and applies it now; other sheets are
// left as they are.
void apply_form_page_rules(QWidget* sheet);

}  // namespace desk
