// Feeds arbitrary bytes to the text converters as 1252, UTF-8 and UTF-16 and checks the
// round trips that must hold.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/utf.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // As 1252: every byte string survives both Unicode forms.
  const std::string utf8 = ts::cp1252_to_utf8(bytes);
  require(ts::is_valid_utf8(utf8));
  bool lossy = true;
  require(ts::utf8_to_cp1252(utf8, &lossy) == bytes && !lossy);
  lossy = true;
  require(ts::utf16_to_cp1252(ts::cp1252_to_utf16(bytes), &lossy) == bytes && !lossy);

  // As UTF-8: the result is well-formed; well-formed input comes back unchanged.
  bool replaced = true;
  const std::u16string u16 = ts::utf8_to_utf16(bytes, &replaced);
  const std::string back = ts::utf16_to_utf8(u16);
  require(ts::is_valid_utf8(back));
  require(replaced != ts::is_valid_utf8(bytes));
  if (!replaced) require(back == bytes);
  const std::string narrowed = ts::utf8_to_cp1252(bytes, &lossy);
  if (!lossy) require(ts::cp1252_to_utf8(narrowed) == bytes);

  // As UTF-16 (pairs of bytes): the result is well-formed; without lone surrogates the
  // text comes back unchanged.
  std::u16string units(size / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  const std::string from16 = ts::utf16_to_utf8(units, &replaced);
  require(ts::is_valid_utf8(from16));
  if (!replaced) require(ts::utf8_to_utf16(from16) == units);
  const std::string narrowed16 = ts::utf16_to_cp1252(units, &lossy);
  if (!lossy) require(ts::cp1252_to_utf16(narrowed16) == units);
  return 0;
}
