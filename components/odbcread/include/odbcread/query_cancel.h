// Cancelling the query of a table read from another thread (a stop of the host).
#pragma once

#include <mutex>

namespace odbcread {

class QueryCancel {
 public:
  // Cancels the statement that runs, if any; the read then stops at its next row.
  void cancel();
  bool cancelled() const;
  // Ready for the next read.
  void reset();

  // The read's statement handle while it runs (null when it ends).
  void set_running(void* statement);

 private:
  mutable std::mutex mutex_;
  void* statement_ = nullptr;
  bool cancelled_ = false;
};

}  // namespace odbcread
