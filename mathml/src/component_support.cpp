#include "component_support.h"

#include <exception>

#include "platform/error_info.h"

namespace mathml {

HRESULT report_failure(const std::string& message, const char* source) {
  if (message.empty()) return ts::set_error_info(static_cast<HRESULT>(0x80040000), "Unknown Error", source);
  return ts::set_error_info(DISP_E_EXCEPTION, message, source);
}

std::string current_failure_message() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (const char* text) {
    return text != nullptr ? text : "";
  } catch (...) {
    return "";
  }
}

}  // namespace mathml
