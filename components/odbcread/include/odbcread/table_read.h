// One step of the ODBC read component: the chosen columns of one table of one data source
// read into a matrix of numbers and texts.
#pragma once

#include <string>
#include <vector>

#include "lwfc/data_interfaces.h"

namespace odbcread {

class QueryCancel;

// The cell of the matrix when the query finds no rows and no label row is asked for.
inline constexpr const char* NO_RECORDS_TEXT = "No records found";

struct ReadSettings {
  std::string dsn;
  std::string user;
  std::string password;
  std::string table;
  std::vector<std::string> fields;  // the matrix columns, in order
  bool use_condition = false;
  std::string condition;  // one expression, placed after " WHERE "
  bool label_columns = false;
  int query_timeout = -1;  // seconds; -1 keeps the driver's
  QueryCancel* cancel = nullptr;  // when set, a cancel there ends the read
};

struct Cell {
  bool is_text = false;
  double number = 0.0;
  std::string text;
};

struct ReadMatrix {
  int rows = 0;
  int columns = 0;
  std::vector<Cell> cells;  // column-major: (row, column) at row + column * rows
  const Cell& at(int row, int column) const { return cells[row + column * rows]; }
};

// Connects (a listed data source only, read-only, never prompting), runs the SELECT over the
// fields and reads every row: integers and reals as numbers, nulls as 0, bits as 0 or 1,
// dates, times and timestamps as day numbers, everything else (texts, decimals, 64-bit
// integers) as text cells. A first row of field names when labels are asked for; no rows and
// no labels give the 1 x 1 matrix NO_RECORDS_TEXT. False with the reason in `error` when
// nothing is to be sent (refused settings, connection or query errors).
bool read_table(const ReadSettings& settings, ReadMatrix& out, std::string& error);

// The matrix as a real data object with its text cells; E_OUTOFMEMORY (or the factory's
// failure) when it cannot be made.
HRESULT make_data_object(const ReadMatrix& matrix, ILWDataType** data);

// The "ODBCQueryTimeout" preference of the current user, -1 when not set.
int query_timeout_setting();

}  // namespace odbcread
