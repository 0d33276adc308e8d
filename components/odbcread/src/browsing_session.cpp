#include "catalog_text.h"
#include "column_types.h"
#include "odbc_handles.h"
#include "odbcread/browsing.h"
#include "odbcread/query_text.h"

namespace odbcread {

struct BrowsingSession::Handles {
  detail::Handle env;
  detail::Handle dbc;
};

BrowsingSession::BrowsingSession() : handles_(std::make_unique<Handles>()) {}

BrowsingSession::~BrowsingSession() { DisconnectSession(); }

bool BrowsingSession::connected() const { return static_cast<bool>(handles_->dbc); }

bool BrowsingSession::ConnectSession(const std::string& dsn, const std::string& user,
                                     const std::string& password) {
  if (connected()) return true;
  handles_->dbc.reset();
  handles_->env.reset();
  last_error_.clear();
  if (!IsListedDataSource(dsn)) {
    last_error_ = "The data source \"" + dsn + "\" is not configured on this machine.";
    return false;
  }
  handles_->env = detail::make_environment();
  if (!handles_->env) {
    last_error_ = "No ODBC environment can be made.";
    return false;
  }
  handles_->dbc =
      detail::open_connection(handles_->env, connection_text(dsn, user, password), last_error_);
  if (!handles_->dbc) handles_->env.reset();
  return connected();
}

void BrowsingSession::DisconnectSession() {
  if (!connected()) return;
  handles_->dbc.reset();
  handles_->env.reset();
}

int BrowsingSession::ListTables() {
  tables_.clear();
  if (!connected()) return 0;
  detail::Handle stmt(SQL_HANDLE_STMT, handles_->dbc.get());
  SQLCHAR type[] = "TABLE";
  if (!stmt || !detail::succeeded(SQLTables(stmt.get(), nullptr, 0, nullptr, 0, nullptr, 0, type,
                                            SQL_NTS)))
    return 0;  // no listing, no message
  while (SQLFetch(stmt.get()) == SQL_SUCCESS) {
    std::string error;
    if (auto name = detail::read_text(stmt, 3, error)) tables_.push_back(std::move(*name));
  }
  return static_cast<int>(tables_.size());
}

int BrowsingSession::ListColumns(const std::string& table, bool include_dates) {
  listed_table_ = table;
  listed_columns_.clear();
  if (!connected()) return 0;
  detail::Handle stmt(SQL_HANDLE_STMT, handles_->dbc.get());
  // Catalog names are patterns ("_", "%"): ask by the exact name, and keep only its rows.
  if (stmt)
    SQLSetStmtAttr(stmt.get(), SQL_ATTR_METADATA_ID, reinterpret_cast<SQLPOINTER>(SQL_FALSE), 0);
  std::string name = table;
  const bool all = table.empty();
  if (!stmt || !detail::succeeded(SQLColumns(
                   stmt.get(), nullptr, 0, nullptr, 0,
                   all ? nullptr : reinterpret_cast<SQLCHAR*>(name.data()),
                   all ? 0 : static_cast<SQLSMALLINT>(name.size()), nullptr, 0))) {
    last_error_ = "Couldn't open column rowset";
    return 0;
  }
  while (SQLFetch(stmt.get()) == SQL_SUCCESS) {
    std::string error;
    const auto row_table = detail::read_text(stmt, 3, error);
    auto column = detail::read_text(stmt, 4, error);
    SQLSMALLINT type = 0;
    SQLLEN indicator = 0;
    SQLGetData(stmt.get(), 5, SQL_C_SSHORT, &type, 0, &indicator);
    if (!column || (!all && row_table != table) || detail::is_binary_type(type) ||
        (!include_dates && detail::is_date_time_type(type)))
      continue;
    listed_columns_.push_back(std::move(*column));
  }
  return static_cast<int>(listed_columns_.size());
}

}  // namespace odbcread
