#include "odbc_handles.h"

#include <utility>

namespace odbcread::detail {

Handle::Handle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
  if (!succeeded(SQLAllocHandle(type, parent, &handle_))) handle_ = SQL_NULL_HANDLE;
}

Handle::~Handle() { reset(); }

Handle::Handle(Handle&& other) noexcept
    : type_(other.type_), handle_(std::exchange(other.handle_, SQLHANDLE{})) {}

Handle& Handle::operator=(Handle&& other) noexcept {
  if (this != &other) {
    reset();
    type_ = other.type_;
    handle_ = std::exchange(other.handle_, SQLHANDLE{});
  }
  return *this;
}

void Handle::reset() {
  if (handle_ == SQL_NULL_HANDLE) return;
  if (type_ == SQL_HANDLE_DBC) SQLDisconnect(handle_);
  SQLFreeHandle(type_, handle_);
  handle_ = SQL_NULL_HANDLE;
}

Handle make_environment() {
  Handle env(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  if (env && !succeeded(SQLSetEnvAttr(env.get(), SQL_ATTR_ODBC_VERSION,
                                      reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
    env.reset();
  return env;
}

Handle open_connection(const Handle& env, const std::string& text, std::string& error) {
  Handle dbc(SQL_HANDLE_DBC, env.get());
  if (!dbc) {
    error = diagnostics(env);
    return dbc;
  }
  SQLSetConnectAttr(dbc.get(), SQL_ATTR_ACCESS_MODE,
                    reinterpret_cast<SQLPOINTER>(SQL_MODE_READ_ONLY), 0);
  std::string in = text;
  const SQLRETURN rc =
      SQLDriverConnect(dbc.get(), nullptr, reinterpret_cast<SQLCHAR*>(in.data()),
                       static_cast<SQLSMALLINT>(in.size()), nullptr, 0, nullptr,
                       SQL_DRIVER_NOPROMPT);
  if (!succeeded(rc)) {
    error = diagnostics(dbc);
    return Handle{};
  }
  return dbc;
}

std::string diagnostics(const Handle& handle) {
  std::string text;
  for (SQLSMALLINT record = 1;; ++record) {
    SQLCHAR state[6] = {};
    SQLCHAR message[1024] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    if (!succeeded(SQLGetDiagRec(handle.type(), handle.get(), record, state, &native, message,
                                 sizeof message, &length)))
      break;
    if (!text.empty()) text += '\n';
    text += reinterpret_cast<const char*>(state);
    text += ": ";
    text += reinterpret_cast<const char*>(message);
  }
  return text.empty() ? "the ODBC driver manager reported an error" : text;
}

}  // namespace odbcread::detail
