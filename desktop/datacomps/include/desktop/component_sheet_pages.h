// The pages of a component's property sheet as tabs of fields: check boxes (three-state where
// the controls disagree), choices, font buttons, buttons and texts, each named by its property.
// Edits go into the sheet model at once; a button presses its field and shows the page again.
#pragma once

#include <cstddef>

#include "sheetmath/component_sheets.h"

class QTabWidget;
class QWidget;

namespace desk {

void add_component_sheet_pages(QTabWidget* tabs, ComponentSheet& model);
// Shows the model's values of page `p` in the fields of `page`.
void show_component_sheet_values(ComponentSheet& model, size_t p, QWidget* page);

}  // namespace desk
