// Texts handed out through the data interfaces into buffers of the caller's size.
#include <cstring>

#include "lwfc/data_interfaces.h"

namespace lwfc {

HRESULT copy_text_to_buffer(const char* text, char* buffer, uint32_t size) {
  if (text == nullptr || buffer == nullptr) return E_POINTER;
  if (size == 0) return E_INVALIDARG;
  const size_t length = std::strlen(text);
  const size_t copied = length < size ? length : size - 1;
  std::memcpy(buffer, text, copied);
  buffer[copied] = '\0';
  return copied == length ? S_OK : S_FALSE;
}

}  // namespace lwfc
