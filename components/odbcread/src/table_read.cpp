#include "odbcread/table_read.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "catalog_text.h"
#include "odbc_handles.h"
#include "odbcread/browsing.h"
#include "odbcread/query_cancel.h"
#include "odbcread/query_text.h"

namespace odbcread {
namespace {

using detail::Handle;
using detail::succeeded;

// The driver's identifier quote character; a blank unless it answers exactly one character.
char identifier_quote(const Handle& dbc) {
  char buffer[2] = {};
  SQLSMALLINT length = 0;
  if (!succeeded(SQLGetInfo(dbc.get(), SQL_IDENTIFIER_QUOTE_CHAR, buffer, sizeof buffer, &length)) ||
      length != 1)
    return ' ';
  return buffer[0];
}

// One value of the current row in the representation its column type asks for.
bool read_cell(const Handle& stmt, SQLUSMALLINT column, SQLSMALLINT type, Cell& cell,
               std::string& error) {
  SQLLEN indicator = 0;
  auto get = [&](SQLSMALLINT c_type, void* target, SQLLEN size) {
    if (succeeded(SQLGetData(stmt.get(), column, c_type, target, size, &indicator))) return true;
    error = detail::diagnostics(stmt);
    return false;
  };
  // A number read as the C type `c_type` into a variable of the type of `value`.
  auto number = [&](auto value, SQLSMALLINT c_type) {
    if (!get(c_type, &value, sizeof value)) return false;
    cell.number = value;
    return true;
  };
  switch (type) {
    case SQL_BIT: {
      unsigned char bit = 0;
      if (!get(SQL_C_BIT, &bit, sizeof bit)) return false;
      cell.number = bit & 1;
      break;
    }
    case SQL_TINYINT:
      if (!number(SQLCHAR{}, SQL_C_UTINYINT)) return false;
      break;
    case SQL_SMALLINT:
      if (!number(SQLSMALLINT{}, SQL_C_SSHORT)) return false;
      break;
    case SQL_INTEGER:
      if (!number(SQLINTEGER{}, SQL_C_SLONG)) return false;
      break;
    case SQL_REAL:
      if (!number(SQLREAL{}, SQL_C_FLOAT)) return false;
      break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
      if (!number(SQLDOUBLE{}, SQL_C_DOUBLE)) return false;
      break;
    case SQL_DATETIME:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: {
      SQL_TIMESTAMP_STRUCT ts = {};
      if (!get(SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts)) return false;
      cell.number = day_number(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second,
                               ts.fraction);
      break;
    }
    default: {
      auto text = detail::read_text(stmt, column, error);
      if (!text) {
        if (!error.empty()) return false;
        indicator = SQL_NULL_DATA;
        break;
      }
      cell.is_text = true;
      cell.text = std::move(*text);
      return true;
    }
  }
  if (indicator == SQL_NULL_DATA) cell = Cell{};
  return true;
}

}  // namespace

bool read_table(const ReadSettings& s, ReadMatrix& out, std::string& error) {
  error.clear();
  if (s.fields.empty()) {
    error = "No columns are chosen.";
    return false;
  }
  if (!IsListedDataSource(s.dsn)) {
    error = "The data source \"" + s.dsn + "\" is not configured on this machine.";
    return false;
  }
  Handle env = detail::make_environment();
  if (!env) {
    error = "No ODBC environment can be made.";
    return false;
  }
  Handle dbc = detail::open_connection(env, connection_text(s.dsn, s.user, s.password), error);
  if (!dbc) return false;
  const auto query = select_text(s.fields, s.table, identifier_quote(dbc), s.use_condition,
                                 s.condition);
  if (!query) {
    error = "The table or column names cannot be quoted for this driver, or the condition is "
            "more than one expression.";
    return false;
  }
  // Every field must be a column of the table (some drivers read an unknown quoted name as a
  // text literal).
  std::vector<detail::CatalogColumn> known;
  if (!detail::catalog_columns(dbc, s.table, known)) {
    error = detail::diagnostics(dbc);
    return false;
  }
  for (const std::string& field : s.fields)
    if (s.table.empty() ||
        std::none_of(known.begin(), known.end(), [&](const auto& k) { return k.name == field; })) {
      error = "The table \"" + s.table + "\" has no column \"" + field + "\".";
      return false;
    }
  Handle stmt(SQL_HANDLE_STMT, dbc.get());
  if (!stmt) {
    error = detail::diagnostics(dbc);
    return false;
  }
  if (s.query_timeout != -1)
    SQLSetStmtAttr(stmt.get(), SQL_ATTR_QUERY_TIMEOUT,
                   reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(std::max(0, s.query_timeout))),
                   0);
  // The statement can be cancelled from another thread while it runs.
  struct Running {
    QueryCancel* cancel;
    ~Running() {
      if (cancel != nullptr) cancel->set_running(nullptr);
    }
  } running{s.cancel};
  if (s.cancel != nullptr) s.cancel->set_running(stmt.get());
  const auto was_cancelled = [&] {
    if (s.cancel == nullptr || !s.cancel->cancelled()) return false;
    error = "The query was cancelled.";
    return true;
  };
  if (was_cancelled()) return false;
  std::string text = *query;
  if (!succeeded(SQLExecDirect(stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                               static_cast<SQLINTEGER>(text.size())))) {
    if (!was_cancelled()) error = detail::diagnostics(stmt);
    return false;
  }
  const int columns = static_cast<int>(s.fields.size());
  std::vector<SQLSMALLINT> types(columns, SQL_VARCHAR);
  for (int c = 0; c < columns; ++c) {
    SQLSMALLINT name_length = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!succeeded(SQLDescribeCol(stmt.get(), static_cast<SQLUSMALLINT>(c + 1), nullptr, 0,
                                  &name_length, &types[c], &size, &digits, &nullable))) {
      error = detail::diagnostics(stmt);
      return false;
    }
  }
  try {
    // Row by row; the cells go column-major once the count is known.
    std::vector<Cell> rows;
    for (;;) {
      if (was_cancelled()) return false;
      const SQLRETURN rc = SQLFetch(stmt.get());
      if (rc == SQL_NO_DATA) break;
      if (!succeeded(rc)) {
        error = detail::diagnostics(stmt);
        return false;
      }
      for (int c = 0; c < columns; ++c) {
        Cell cell;
        if (!read_cell(stmt, static_cast<SQLUSMALLINT>(c + 1), types[c], cell, error))
          return false;
        rows.push_back(std::move(cell));
      }
    }
    const int records = static_cast<int>(rows.size() / columns);
    const int label = s.label_columns ? 1 : 0;
    ReadMatrix m;
    if (records + label == 0) {
      m.rows = m.columns = 1;
      m.cells.push_back(Cell{true, 0.0, NO_RECORDS_TEXT});
    } else {
      m.rows = records + label;
      m.columns = columns;
      m.cells.resize(static_cast<size_t>(m.rows) * columns);
      for (int c = 0; c < columns; ++c) {
        if (label) m.cells[c * m.rows] = Cell{true, 0.0, s.fields[c]};
        for (int r = 0; r < records; ++r)
          m.cells[r + label + c * m.rows] = std::move(rows[static_cast<size_t>(r) * columns + c]);
      }
    }
    out = std::move(m);
  } catch (const std::bad_alloc&) {
    error = "Not enough memory for the rows read.";
    return false;
  }
  return true;
}

}  // namespace odbcread
