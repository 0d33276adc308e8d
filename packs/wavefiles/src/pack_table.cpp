// The pack's table, name strings, implicit-argument list and registration.
#include <cstdint>
#include <iterator>

#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"
#include "wavefiles/wavefiles.h"

namespace {

constexpr GUID kWaveFilesPack = ts::make_guid("96229A2D-78B5-4AF0-A1F7-6D2F2FDD75CD");
#define WAVEFILES_NAMES(X)          \
  X(string_GETWAVINFO, "GETWAVINFO") \
  X(string_READWAV, "READWAV")       \
  X(string_WRITEWAV, "WRITEWAV")
WAVEFILES_NAMES(TS_XFN_TEXT)

}  // namespace

WAVEFILES_NAMES(TS_XFN_VISIBLE_NAME)
#undef WAVEFILES_NAMES

using namespace wavefiles;

extern "C" {
__attribute__((visibility("hidden"))) sCons wave_cwd_list = {reinterpret_cast<sAnyval*>(CWD_sUnIdent), nullptr};

__attribute__((visibility("hidden"))) sXfnFuncInfo wavefiles_records[] = {
    {&val_Any_Any_to_Any, &wave_cwd_list, 0, &string_GETWAVINFO, nullptr, TS_XFN_FIX(2, GETWAVINFO_entry), nullptr},
    {&val_Any_Any_to_Any, &wave_cwd_list, 0, &string_READWAV, nullptr, TS_XFN_FIX(2, READWAV_entry), nullptr},
    {&val_Any_Any_Any_Any_Any_to_Any, &wave_cwd_list, 2, &string_WRITEWAV, nullptr, TS_XFN_FIX(5, WRITEWAV_entry), nullptr},
};
}  // extern "C"

extern sCons CWDLIST __attribute__((alias("wave_cwd_list")));
TS_XFN_EXPORT_TABLE(wavefiles_records, 3)

TS_XFN_PACK_REGISTRATION(kWaveFilesPack)
