// Which columns the pages offer, by their ODBC data type.
#pragma once

#include <sql.h>
#include <sqlext.h>

namespace odbcread::detail {

inline bool is_binary_type(SQLSMALLINT type) {
  return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

inline bool is_date_time_type(SQLSMALLINT type) {
  switch (type) {
    case SQL_DATETIME:  // also the ODBC 2 date
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
      return true;
    default:
      return false;
  }
}

}  // namespace odbcread::detail
