// Worksheet regions for tests: equations written as tree texts, component equations hosting a
// control, and what an equation shows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class CLWEqItem;
class CLWItem;
struct ILWObject;
class CTessaryDoc;
class docDocument;
class eqRegion;

namespace sheet_testing {

// An equation from a tree text ("(DEFINE x 3)"), its box 100 x 10 at (x, y); calculated when
// `compute`.
eqRegion* add_equation(docDocument& doc, int y, std::string_view tree_text, int x = 0,
                       bool compute = true);

// outputs := control(inputs), the equation hosting `control` in a box `width` x 50 at (0, y).
// `flags` go to the component node's count (e.g. component_flags::NO_INPUTS).
eqRegion* add_component(docDocument& doc, CTessaryDoc& framework, int y,
                        std::string_view outputs, std::string_view inputs, CLWItem* control,
                        int width = 140, int flags = 0);

// The answer an equation shows, printed as a tree; `none` when it shows none.
std::string shown_answer(const eqRegion* eq, std::string_view none = "(none)");
// The answer of the worksheet's last region; `none` when it is no equation or shows none.
std::string last_answer(const docDocument& doc, std::string_view none = "-");

// The error an equation shows; empty without one.
std::string error_text(eqRegion* eq);

// The component item of a component equation; null for any other.
CLWEqItem* component_item(const eqRegion* eq);
// The object of the control an item hosts, for a test to cast to the control's class; null
// without an item or a control.
ILWObject* hosted_object(const CLWEqItem* item);

// The worksheet's equations in region order.
std::vector<eqRegion*> equations(const docDocument& doc);

}  // namespace sheet_testing
