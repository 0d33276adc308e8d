#include "datatables/table_components.h"

#include "controlbase/registration.h"
#include "datatables/input_table.h"
#include "datatables/output_table.h"

namespace tablerows {

const ts::ClassEntry kRows[] = {
    kInputTableClass.entry("InputTable Control", create_input_table),
    kOutputTableClass.entry("OutputTable Control", create_output_table),
};

}  // namespace tablerows

std::span<const ts::ClassEntry> table_component_rows() { return tablerows::kRows; }

bool register_table_component_markers() {
  return TsxAddTsryKey(kInputTableClass.prog_id, "Input Table", 8) &&
         TsxAddTsryKey(kOutputTableClass.prog_id, "Output Table", 8);
}
