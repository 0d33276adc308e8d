// One step of the ODBC read component without its window: read, make the output value, hand it
// on; errors go to the host's message sink.
#pragma once

#include <functional>
#include <string>

#include "odbcread/table_read.h"

namespace odbcread {

struct StepResult {
  bool answer = true;         // false only when the output value cannot be made
  ILWDataType* value = nullptr;  // the value to send (owned by the caller), null when none
};

// Reads with the "ODBCQueryTimeout" preference; a refused or failing read shows its reason
// through `message` and sends nothing, the step still complete.
StepResult run_read_step(const ReadSettings& settings,
                         const std::function<void(const std::string&)>& message);

}  // namespace odbcread
