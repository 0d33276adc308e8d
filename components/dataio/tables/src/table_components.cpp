#include "datatables/table_components.h"

#include "controlbase/registration.h"
#include "datatables/input_table.h"
#include "datatables/output_table.h"

namespace tablerows {

const ts::ClassEntry kRows[] = {
    {CLSID_InputTable, PROGID_InputTable, "InputTable Control", create_input_table, PROGID_InputTable, "Apartment",
     true},
    {CLSID_OutputTable, PROGID_OutputTable, "OutputTable Control", create_output_table, PROGID_OutputTable,
     "Apartment", true},
};

}  // namespace tablerows

std::span<const ts::ClassEntry> table_component_rows() { return tablerows::kRows; }

bool register_table_component_markers() {
  return TsxAddTsryKey(PROGID_InputTable, "Input Table", 8) && TsxAddTsryKey(PROGID_OutputTable, "Output Table", 8);
}
