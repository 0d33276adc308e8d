#include "catalog_text.h"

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
    const bool cut = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof piece);
    text.append(piece, cut ? sizeof piece - 1 : static_cast<size_t>(indicator));
    if (!cut) break;
  }
  return text;
}

}  // namespace odbcread::detail
