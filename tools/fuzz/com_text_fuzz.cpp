// Texts that reach the COM layer from outside: GUID texts (registry, files) and BSTR values
// converted by VariantChangeType. Never crashes; an accepted GUID formats back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/bstr.h"
#include "platform/guid.h"
#include "platform/variant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto guid = ts::parse_guid(text)) {
    if (ts::parse_guid(ts::format_guid(*guid)) != guid) {
      std::fprintf(stderr, "GUID changed by a format and a parse\n");
      std::abort();
    }
  }

  ts::Variant value(text);  // as UTF-8
  ts::Variant raw;          // the same bytes as UTF-16 units
  raw.vt = VT_BSTR;
  raw.bstrVal = SysAllocStringByteLen(text.data(), static_cast<uint32_t>(size));
  const VARIANT* sources[] = {&value, &raw};
  for (const VARIANT* source : sources) {
    for (VARTYPE vt : {VT_I1, VT_UI1, VT_I2, VT_UI2, VT_I4, VT_UI4, VT_I8, VT_UI8, VT_INT, VT_R4,
                       VT_R8, VT_CY, VT_DATE, VT_BOOL, VT_BSTR}) {
      ts::Variant out;
      if (SUCCEEDED(VariantChangeType(&out, source, 0, vt))) {
        ts::Variant back;
        VariantChangeType(&back, &out, VARIANT_ALPHABOOL, VT_BSTR);
      }
    }
  }
  return 0;
}
