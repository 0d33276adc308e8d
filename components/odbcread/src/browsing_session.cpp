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
  std::vector<detail::CatalogColumn> columns;
  if (!detail::catalog_columns(handles_->dbc, table, columns)) {
    last_error_ = "Couldn't open column rowset";
    return 0;
  }
  for (detail::CatalogColumn& column : columns)
    if (!detail::is_binary_type(column.type) &&
        (include_dates || !detail::is_date_time_type(column.type)))
      listed_columns_.push_back(std::move(column.name));
  return static_cast<int>(listed_columns_.size());
}

}  // namespace odbcread
