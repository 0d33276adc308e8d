#include "odbcread/read_step.h"

#include "platform/access_gate.h"

namespace odbcread {

StepResult run_read_step(const ReadSettings& settings,
                         const std::function<void(const std::string&)>& message) {
  // A worksheet read from a file connects only with its consent (the data source may be any
  // configured on the machine).
  if (const ts::access::Verdict verdict = ts::access::check_data_source(settings.dsn); !verdict.allowed) {
    if (message) message(verdict.message);
    return {};
  }
  ReadSettings s = settings;
  s.query_timeout = query_timeout_setting();
  ReadMatrix matrix;
  std::string error;
  if (!read_table(s, matrix, error)) {
    if (message) message(error);
    return {};
  }
  StepResult result;
  if (FAILED(make_data_object(matrix, &result.value))) {
    result.answer = false;
    result.value = nullptr;
  }
  return result;
}

}  // namespace odbcread
