// GUID and ProgID texts from outside (registry values, files, scripts): parsed as UTF-8 and
// as UTF-16, and looked up as ProgIDs in a small registry. A GUID text is accepted exactly
// when it has the GUID shape, and then formats back to itself; a ProgID finds a class only
// by its registered name (in any case), never through a backslash or a NUL.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_home.h"
#include "platform/class_table.h"
#include "platform/guid.h"
#include "platform/utf.h"
#include "registry_walk.h"

namespace {

using fuzz::require;

constexpr GUID kKnown = ts::make_guid("{5A0B7C3E-1D2F-4E6A-9B8C-7D6E5F4A3B2C}");
constexpr const char* kKnownProgId = "Fuzz.Known.1";

// The GUID shape checked character by character: 8-4-4-4-12 hex digits, braces optional.
bool has_guid_shape(std::string_view text) {
  if (text.size() == 38) {
    if (text.front() != '{' || text.back() != '}') return false;
    text = text.substr(1, 36);
  }
  if (text.size() != 36) return false;
  for (size_t i = 0; i < 36; ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

std::string upper_braced(std::string_view text) {
  std::string out = text.size() == 36 ? "{" + std::string(text) + "}" : std::string(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

void set_up_registry() {
  fuzz::Home::get().clear();
  const std::string clsid = ts::format_guid(kKnown);
  require(ts::reg_set_string(HKEY_CLASSES_ROOT, std::string(kKnownProgId) + "\\CLSID", "", clsid) &&
              ts::reg_set_string(HKEY_CLASSES_ROOT, "CLSID\\" + clsid + "\\InprocServer32", "",
                                 "/nonexistent/libfuzzknown.so") &&
              ts::reg_set_string(HKEY_CLASSES_ROOT, "Outer", "", clsid) &&
              ts::reg_set_string(HKEY_CLASSES_ROOT, "Outer\\Inner\\CLSID", "", clsid),
          "setting up the registry");
}

void check_guid_text(std::string_view text) {
  const auto guid = ts::parse_guid(text);
  require(guid.has_value() == has_guid_shape(text), "a GUID is accepted by its shape");
  if (guid) require(ts::format_guid(*guid) == upper_braced(text), "a GUID formats back to itself");
}

void check_wide(const std::u16string& units) {
  std::string narrow;
  bool ascii = true;
  for (char16_t u : units) {
    if (u > 0x7F) ascii = false;
    narrow.push_back(static_cast<char>(u));
  }
  CLSID clsid{};
  const HRESULT hr = CLSIDFromString(units.c_str(), &clsid);
  const auto guid = ascii ? ts::parse_guid(narrow) : std::nullopt;
  require(hr == (guid ? S_OK : CO_E_CLASSSTRING), "CLSIDFromString answers as parse_guid");
  if (guid) require(clsid == *guid, "CLSIDFromString gives the parsed GUID");
  IID iid{};
  require(IIDFromString(units.c_str(), &iid) == (guid ? S_OK : CO_E_IIDSTRING), "IIDFromString");

  CLSID by_name{}, by_text{};
  require(CLSIDFromProgID(units.c_str(), &by_name) ==
                  ts::clsid_from_progid(ts::utf16_to_utf8(units.c_str()), &by_text) &&
              by_name == by_text,
          "CLSIDFromProgID answers as clsid_from_progid");
}

void check_prog_id(const std::string& text) {
  CLSID clsid{};
  const HRESULT hr = ts::clsid_from_progid(text, &clsid);
  const bool known = ts::reg::names_equal(text, kKnownProgId);
  require(hr == (known ? S_OK : CO_E_CLASSSTRING), "only the registered ProgID is found");
  require(clsid == (known ? kKnown : CLSID_NULL), "the ProgID's class");

  ts::ComPtr<IUnknown> object;
  const HRESULT created = ts::create_object(text, IID_IUnknown, reinterpret_cast<void**>(&object));
  require(FAILED(created) && !object, "nothing can be created here");
  if (known) require(created == CO_E_DLLNOTFOUND, "the known class's module is missing");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (set_up_registry(), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  check_guid_text(text);
  check_prog_id(text);

  std::u16string units;
  for (size_t i = 0; i + 1 < size; i += 2) {
    const char16_t unit = static_cast<char16_t>(data[i] | data[i + 1] << 8);
    if (unit == 0) break;
    units.push_back(unit);
  }
  check_wide(units);
  return 0;
}
