#include "odbcread/read_step.h"

namespace odbcread {

StepResult run_read_step(const ReadSettings& settings,
                         const std::function<void(const std::string&)>& message) {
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
