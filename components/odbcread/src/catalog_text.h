// Reading text columns of a result set whole.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "odbc_handles.h"

namespace odbcread::detail {

// The column's value as text, read in pieces however long; nullopt for a null value; `error`
// set (and nullopt) when the read fails.
std::optional<std::string> read_text(const Handle& stmt, SQLUSMALLINT column, std::string& error);

struct CatalogColumn {
  std::string name;
  SQLSMALLINT type = 0;
};

// The columns of `table` (every table's when empty) from the driver's catalog, names matched
// exactly; false when the catalog cannot be read.
bool catalog_columns(const Handle& dbc, const std::string& table, std::vector<CatalogColumn>& out);

}  // namespace odbcread::detail
