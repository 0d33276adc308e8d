#include "odbcread/query_cancel.h"

#include <sql.h>

namespace odbcread {

void QueryCancel::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  if (statement_ != nullptr) SQLCancel(statement_);
}

bool QueryCancel::cancelled() const {
  std::lock_guard lock(mutex_);
  return cancelled_;
}

void QueryCancel::reset() {
  std::lock_guard lock(mutex_);
  cancelled_ = false;
}

void QueryCancel::set_running(void* statement) {
  std::lock_guard lock(mutex_);
  statement_ = statement;
}

}  // namespace odbcread
