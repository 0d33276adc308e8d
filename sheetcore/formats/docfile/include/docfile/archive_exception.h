// The framework's archive exception, and the form a whole-worksheet read or write throws it in:
// with the persistence layer's code, or the text of another failure, beside the cause and the
// file's name.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "sheetcore/framework_exceptions.h"

class WorksheetArchiveException : public CArchiveException {
 public:
  WorksheetArchiveException(std::string file, int32_t code, std::string text)
      : CArchiveException(genericException, std::move(file)), serial_code(code), what(std::move(text)) {}

  int32_t serial_code;  // the persistence layer's code; 0 for other failures
  std::string what;     // a failure that was not the persistence layer's
};
