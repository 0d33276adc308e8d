// Rules that a control's pages bring to the component property sheet: which fields enable or show
// others. A rule finds its page among the sheet's pages by its fields (each widget is named by its
// property), connects them and applies itself now; pages it does not know it leaves alone.
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace desk {

using PropertyPageRule = std::function<void(QWidget* sheet)>;

// Sets the rule known by `name` (replacing an earlier one of that name) for every sheet opened
// from now on; an empty rule removes it.
void set_property_page_rule(const std::string& name, PropertyPageRule rule);
// Applies every rule to `sheet`, in the order of their names.
void apply_property_page_rules(QWidget* sheet);
// Forgets every rule (tests).
void reset_property_page_rules();

}  // namespace desk
