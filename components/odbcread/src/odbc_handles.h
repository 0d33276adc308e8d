// Owned ODBC handles and the driver's diagnostic text.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>

namespace odbcread::detail {

class Handle {
 public:
  Handle() = default;
  Handle(SQLSMALLINT type, SQLHANDLE parent);
  ~Handle();
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept;
  Handle& operator=(Handle&& other) noexcept;

  SQLHANDLE get() const { return handle_; }
  SQLSMALLINT type() const { return type_; }
  explicit operator bool() const { return handle_ != SQL_NULL_HANDLE; }
  void reset();

 private:
  SQLSMALLINT type_ = 0;
  SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// An ODBC 3 environment; empty when none can be allocated.
Handle make_environment();

// A connection on `env` opened by `text` without prompting, asked to be read-only. Empty and
// `error` filled when it cannot be opened.
Handle open_connection(const Handle& env, const std::string& text, std::string& error);

// "SQLSTATE: message" of every diagnostic record of the handle, one per line.
std::string diagnostics(const Handle& handle);

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

}  // namespace odbcread::detail
