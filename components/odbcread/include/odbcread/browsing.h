// Choosing what the ODBC read component reads: the machine's data sources, a browsing session
// on one of them, its tables and a table's columns, and the order of the chosen columns.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace odbcread {

// Appends the names of the data sources that the driver manager's configuration lists (user
// and system); false only when no ODBC environment can be made.
bool EnumerateDataSources(std::vector<std::string>& names);

// True when `dsn` is one of the configured data sources (exact name).
bool IsListedDataSource(const std::string& dsn);

class BrowsingSession {
 public:
  BrowsingSession();
  ~BrowsingSession();
  BrowsingSession(const BrowsingSession&) = delete;
  BrowsingSession& operator=(const BrowsingSession&) = delete;

  // Opens the session on a listed data source, read-only, the driver never prompting. Nothing
  // is done when it is open already. Answers whether it is open; `last_error()` says why not.
  bool ConnectSession(const std::string& dsn, const std::string& user,
                      const std::string& password);
  // Closes it when it is open.
  void DisconnectSession();
  bool connected() const;

  // Refills the tables list with the source's tables (type "TABLE" only); answers the count.
  int ListTables();
  // Makes `table` the listed table and refills the listed columns: never binary columns; date,
  // time and timestamp columns only when `include_dates`. Answers the count.
  int ListColumns(const std::string& table, bool include_dates);

  const std::vector<std::string>& tables() const { return tables_; }
  const std::vector<std::string>& listed_columns() const { return listed_columns_; }
  const std::string& listed_table() const { return listed_table_; }
  const std::string& last_error() const { return last_error_; }

 private:
  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::vector<std::string> tables_;
  std::vector<std::string> listed_columns_;
  std::string listed_table_;
  std::string last_error_;
};

// Brings `order` in line with `chosen`: members of `chosen` that `order` lacks are appended in
// `chosen`'s order, then items that `chosen` lacks are removed. Answers the size of `chosen`.
int ReconcileFieldOrder(std::vector<std::string>& order, const std::vector<std::string>& chosen);

}  // namespace odbcread
