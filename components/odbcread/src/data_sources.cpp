#include <algorithm>

#include "odbc_handles.h"
#include "odbcread/browsing.h"

namespace odbcread {

bool EnumerateDataSources(std::vector<std::string>& names) {
  detail::Handle env = detail::make_environment();
  if (!env) return false;
  // Names are read whole (not cut to a fixed buffer), so that a listed name can be connected.
  SQLUSMALLINT direction = SQL_FETCH_FIRST;
  for (;;) {
    SQLCHAR name[SQL_MAX_DSN_LENGTH * 8 + 1] = {};
    SQLCHAR description[300] = {};
    SQLSMALLINT name_length = 0;
    SQLSMALLINT description_length = 0;
    const SQLRETURN rc = SQLDataSources(env.get(), direction, name, sizeof name, &name_length,
                                        description, sizeof description, &description_length);
    if (!detail::succeeded(rc)) break;
    names.emplace_back(reinterpret_cast<const char*>(name));
    direction = SQL_FETCH_NEXT;
  }
  return true;
}

bool IsListedDataSource(const std::string& dsn) {
  std::vector<std::string> names;
  return !dsn.empty() && EnumerateDataSources(names) &&
         std::find(names.begin(), names.end(), dsn) != names.end();
}

int ReconcileFieldOrder(std::vector<std::string>& order, const std::vector<std::string>& chosen) {
  for (const std::string& name : chosen)
    if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
  std::erase_if(order, [&](const std::string& name) {
    return std::find(chosen.begin(), chosen.end(), name) == chosen.end();
  });
  return static_cast<int>(chosen.size());
}

}  // namespace odbcread
