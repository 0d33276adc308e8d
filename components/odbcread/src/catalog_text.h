// Reading text columns of a result set whole.
#pragma once

#include <optional>
#include <string>

#include "odbc_handles.h"

namespace odbcread::detail {

// The column's value as text, read in pieces however long; nullopt for a null value; `error`
// set (and nullopt) when the read fails.
std::optional<std::string> read_text(const Handle& stmt, SQLUSMALLINT column, std::string& error);

}  // namespace odbcread::detail
