// The shown matrix to and from the data objects that travel on ports.
#pragma once

#include <optional>

#include "compbase/data_value.h"
#include "dataio/cell_matrix.h"

namespace dataio {

// A new data object for the matrix attached to `out` (empty); false when it cannot be made.
bool make_data_value(const CellMatrix& cells, CLWDataFactory& factory, CLWDataValue& out);
// The cells of a data value; none for an empty value or one too large to show.
std::optional<CellMatrix> cells_of_data_value(CLWDataValue& value);

}  // namespace dataio
