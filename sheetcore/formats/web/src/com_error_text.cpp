// The text of a failed COM call and its message box.
#include <cstdio>
#include <string>

#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "web/web_page_drivers.h"

std::string com_error_text(HRESULT code, const char* description) {
  if (description != nullptr && *description != '\0') return description;
  // This system keeps no message texts for COM codes: the fallbacks name the code.
  const auto u = static_cast<uint32_t>(code);
  char text[64];
  if (u >= 0x80040201u && u <= 0x8004FFFFu && (u & 0xFFFFu) != 0x200u)
    std::snprintf(text, sizeof text, "IDispatch error #%d", static_cast<int>(u & 0xFFFFu) - 0x200);
  else
    std::snprintf(text, sizeof text, "Unknown error 0x%0lX", static_cast<unsigned long>(u));
  return text;
}

void report_com_error(HRESULT code, const char* description) {
  if (AutomationFlag::m_lCallCount > 0) return;
  show_error(com_error_text(code, description).c_str());
}
