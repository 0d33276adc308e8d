// The library's message texts, by id (129 to 205).
#pragma once

namespace flo2_detail {

// The text of a string id; null when the table has none.
const char* string_resource(int id);

}  // namespace flo2_detail
