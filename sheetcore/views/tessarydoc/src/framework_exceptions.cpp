#include "sheetcore/framework_exceptions.h"

#include <cstdio>

COleDispatchException dispatch_exception_of(HRESULT result) {
  const uint32_t r = static_cast<uint32_t>(result);
  char text[64];
  if (r >= 0x80040201u && r <= 0x8004FFFFu)
    std::snprintf(text, sizeof text, "IDispatch error #%u", static_cast<unsigned>(r - 0x80040200u));
  else
    std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(r));
  const uint16_t code = r >= 0x80040200u && r <= 0x8004FFFFu ? static_cast<uint16_t>((r - 0x200u) & 0xFFFFu) : 0;
  return COleDispatchException(text, code, result);
}
