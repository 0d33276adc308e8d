#include "rules/text_utils.h"

#include <cstdio>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/c_locale.h"
#include "platform/cp1252.h"

std::string bstr_to_string(BSTR text, bool free_it) {
  if (text == nullptr) return {};
  std::string converted = ts::utf16_to_cp1252(ts::bstr_view(text));
  if (free_it) SysFreeString(text);
  return converted;
}

BSTR string_to_com_string(const std::string& text) {
  const std::u16string wide = ts::cp1252_to_utf16(text);
  BSTR b = SysAllocStringLen(wide.data(), static_cast<uint32_t>(wide.size()));
  if (b == nullptr) throw std::bad_alloc();
  return b;
}

namespace {

// snprintf's verdict: the text and its NUL fitted.
bool fitted(int written, size_t size) {
  return written > 0 && static_cast<size_t>(written) < size;
}

}  // namespace

bool double_converter::format(size_t size, char* buffer) const {
  ts::ScopedCLocale c_locale;
  return fitted(std::snprintf(buffer, size, "%g", value_), size);
}

bool int_converter::format(size_t size, char* buffer) const {
  return fitted(std::snprintf(buffer, size, "%d", static_cast<int>(value_)), size);
}

std::string safe_to_string(const buf_op& converter, size_t start) {
  if (start == 0) start = 1;
  for (size_t size = start; size < 1024 * start; size *= 2) {
    std::vector<char> buffer(size);
    if (converter.format(size, buffer.data())) return buffer.data();
  }
  throw std::runtime_error("safe_to_string failure");
}

std::string safe_int_to_string(int32_t value) { return safe_to_string(int_converter(value), 20); }

std::string xml_quote(const std::string& text) {
  std::string quoted;
  quoted.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': quoted += "&quot;"; break;
      case '&': quoted += "&amp;"; break;
      case '<': quoted += "&lt;"; break;
      case '>': quoted += "&gt;"; break;
      default: quoted += c;
    }
  }
  return quoted;
}

void two_way_map::build(const text_pair* table) {
  for (const text_pair* p = table; p != nullptr && p->first != nullptr; ++p) {
    if (p->second == nullptr) continue;
    forward_[p->first] = p->second;
    reverse_[p->second] = p->first;
  }
}

const char* two_way_map::forward(const char* key) const {
  if (key == nullptr) return nullptr;
  const auto it = forward_.find(key);
  return it != forward_.end() ? it->second.c_str() : nullptr;
}

const char* two_way_map::reverse(const char* key) const {
  if (key == nullptr) return nullptr;
  const auto it = reverse_.find(key);
  return it != reverse_.end() ? it->second.c_str() : nullptr;
}
