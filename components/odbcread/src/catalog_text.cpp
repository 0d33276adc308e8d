#include "catalog_text.h"

#include <algorithm>
#include <cstring>

namespace odbcread::detail {

std::optional<std::string> read_text(const Handle& stmt, SQLUSMALLINT column, std::string& error) {
  std::string text;
  char piece[4096];
  for (;;) {
    SQLLEN indicator = 0;
    const SQLRETURN rc = SQLGetData(stmt.get(), column, SQL_C_CHAR, piece, sizeof piece, &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!succeeded(rc)) {
      error = diagnostics(stmt);
      return std::nullopt;
    }
    if (indicator == SQL_NULL_DATA) return std::nullopt;
    // A piece that did not fit fills the buffer but for its NUL.
    const bool cut = rc == SQL_SUCCESS_WITH_INFO &&
                     (indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof piece));
    const size_t length = cut || indicator == SQL_NO_TOTAL
                              ? strnlen(piece, sizeof piece - 1)
                              : std::min(static_cast<size_t>(indicator), sizeof piece - 1);
    text.append(piece, length);
    if (!cut) break;
  }
  return text;
}

bool catalog_columns(const Handle& dbc, const std::string& table, std::vector<CatalogColumn>& out) {
  Handle stmt(SQL_HANDLE_STMT, dbc.get());
  std::string name = table;
  const bool all = table.empty();
  if (!stmt || !succeeded(SQLColumns(stmt.get(), nullptr, 0, nullptr, 0,
                                     all ? nullptr : reinterpret_cast<SQLCHAR*>(name.data()),
                                     all ? 0 : static_cast<SQLSMALLINT>(name.size()), nullptr, 0)))
    return false;
  // Catalog names are patterns ("_", "%"): keep only the rows of the table asked for.
  while (SQLFetch(stmt.get()) == SQL_SUCCESS) {
    std::string error;
    const auto row_table = read_text(stmt, 3, error);
    auto column = read_text(stmt, 4, error);
    SQLSMALLINT type = 0;
    SQLLEN indicator = 0;
    SQLGetData(stmt.get(), 5, SQL_C_SSHORT, &type, 0, &indicator);
    if (column && (all || row_table == table)) out.push_back({std::move(*column), type});
  }
  return true;
}

}  // namespace odbcread::detail
