// The shown matrix to and from the data objects that travel on ports, and the tables' "Value"
// and "IValue" as tab text.
#pragma once

#include <optional>
#include <string>

#include "compbase/data_value.h"
#include "dataio/cell_matrix.h"

namespace dataio {

// A new data object for the matrix attached to `out` (empty); false when it cannot be made.
bool make_data_value(const CellMatrix& cells, CLWDataFactory& factory, CLWDataValue& out);
// The cells of a data value; none for an empty value or one too large to show.
std::optional<CellMatrix> cells_of_data_value(CLWDataValue& value);

// One plane of the value as tab text: the real parts (texts kept) or the imaginary parts
// (empty for a real value).
std::string value_plane_text(CLWDataValue& value, bool imaginary);
// The value that setting a plane's tab text makes: the text as the real plane, or as the
// imaginary parts of `current` (same size, no texts); false when the text is refused.
bool value_with_plane_text(CLWDataValue& current, const std::string& text, bool imaginary, CLWDataFactory& factory,
                           CLWDataValue& made);

}  // namespace dataio
