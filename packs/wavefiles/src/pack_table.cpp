// The pack's table, name strings, implicit-argument list and registration.
#include <cstdint>
#include <iterator>

#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"
#include "wavefiles/wavefiles.h"

namespace {

constexpr GUID kWaveFilesPack = ts::make_guid("96229A2D-78B5-4AF0-A1F7-6D2F2FDD75CD");
char GETWAVINFO_text[] = "GETWAVINFO";
char READWAV_text[] = "READWAV";
char WRITEWAV_text[] = "WRITEWAV";

}  // namespace

TS_XFN_PACK_VISIBLE constinit aString string_GETWAVINFO{{Str, {GETWAVINFO_text, sizeof GETWAVINFO_text}}};
TS_XFN_PACK_VISIBLE constinit aString string_READWAV{{Str, {READWAV_text, sizeof READWAV_text}}};
TS_XFN_PACK_VISIBLE constinit aString string_WRITEWAV{{Str, {WRITEWAV_text, sizeof WRITEWAV_text}}};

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
TS_XFN_EXPORT_TABLE(wavefiles_records)
static_assert(std::size(wavefiles_records) == 3, "the wavefiles pack has 3 records");

TS_XFN_PACK_REGISTRATION(kWaveFilesPack)
