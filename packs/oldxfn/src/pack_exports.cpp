// The pack's registration and its start-up when the module is loaded. The start-up runs in
// the module's constructor, so the function manager finds the table filled.
#include "oldxfn/loader.h"
#include "values/pack_exports.h"

namespace oldxfn {
void unload_libraries();
}

namespace {

constexpr GUID kPackId = ts::make_guid("F71C21D7-0FBC-11D2-A687-BE2B0B000000");

__attribute__((constructor)) void oldxfn_attach() noexcept {
  try {
    oldxfn::start_up();
  } catch (...) {
  }
}

__attribute__((destructor)) void oldxfn_detach() noexcept {
  try {
    oldxfn::unload_libraries();
  } catch (...) {
  }
}

}  // namespace

TS_XFN_PACK_REGISTRATION(kPackId)
