// The pack's table, its name strings and implicit-argument lists, and registration.
//
// The lists name the value model's identifiers, which are read when this module's static
// initialisers run; so the lists and the table are written into hidden storage then and
// exported under their protocol names as aliases of it.
#include <cstdint>
#include <iterator>

#include "fileexchange/fileexchange.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define FX_NAMES(X)                          \
  X(APPENDPRN, "APPENDPRN")                  \
  X(READPRN, "READPRN")                      \
  X(READBMP, "READBMP")                      \
  X(READRGB, "READRGB")                      \
  X(READ_IMAGE, "READ_IMAGE")                \
  X(READ_RED, "READ_RED")                    \
  X(READ_GREEN, "READ_GREEN")                \
  X(READ_BLUE, "READ_BLUE")                  \
  X(READ_HLS, "READ_HLS")                    \
  X(READ_HLS_HUE, "READ_HLS_HUE")            \
  X(READ_HLS_LIGHT, "READ_HLS_LIGHT")        \
  X(READ_HLS_SAT, "READ_HLS_SAT")            \
  X(READ_HSV, "READ_HSV")                    \
  X(READ_HSV_HUE, "READ_HSV_HUE")            \
  X(READ_HSV_VALUE, "READ_HSV_VALUE")        \
  X(READ_HSV_SAT, "READ_HSV_SAT")            \
  X(csketchfile_tss, "csketchfile_tss")      \
  X(IDoSketch, "-DoSketch")                  \
  X(WRITEPRN, "WRITEPRN")                    \
  X(WRITEBMP, "WRITEBMP")                    \
  X(WRITERGB, "WRITERGB")                    \
  X(WRITE_HLS, "WRITE_HLS")                  \
  X(WRITE_HSV, "WRITE_HSV")                  \
  X(READ_RGB, "READ_RGB")                    \
  X(WRITE_BMP, "WRITE_BMP")                  \
  X(WRITE_RGB, "WRITE_RGB")                  \
  X(READRAW, "READRAW")                      \
  X(WRITERAW, "WRITERAW")                    \
  X(READBIN, "READBIN")                      \
  X(WRITEBIN, "WRITEBIN")                    \
  X(IVDimless, "-VDimless")

namespace {

constexpr GUID kFileExchangePack = ts::make_guid("68BF1A6C-0DFF-11D3-BB2A-00104B38A2B5");
char kAppendMask[] = "string, anyval, anyval, anyval, matrix";

#define FX_NAME_TEXT(object, text) char object##_text[] = text;
FX_NAMES(FX_NAME_TEXT)
#undef FX_NAME_TEXT

}  // namespace

#define FX_NAME_OBJECT(object, text)                                                          \
  TS_XFN_PACK_VISIBLE constinit aString string_##object{                                      \
      {Str, {object##_text, static_cast<int32_t>(sizeof object##_text)}}};
FX_NAMES(FX_NAME_OBJECT)
#undef FX_NAME_OBJECT

using namespace fileexchange;

extern "C" {
__attribute__((visibility("hidden"))) sCons fx_cwd_list = {reinterpret_cast<sAnyval*>(CWD_sUnIdent), nullptr};
__attribute__((visibility("hidden"))) sCons fx_colwidth_list = {reinterpret_cast<sAnyval*>(PRNCOLWIDTH_sUnIdent),
                                                                &fx_cwd_list};
__attribute__((visibility("hidden"))) sCons fx_prn_list = {reinterpret_cast<sAnyval*>(PRNPRECISION_sUnIdent),
                                                           &fx_colwidth_list};

#define FX_ROW(name, signature, hidden, flags, mask, entry) \
  {&val_##signature, hidden, static_cast<uint8_t>(flags), name, mask, entry, &string_IVDimless},
__attribute__((visibility("hidden"))) sXfnFuncInfo fileexchange_records[] = {
#include "fileexchange/fileexchange_rows.def"
};
#undef FX_ROW
}  // extern "C"

extern sCons CWDLIST __attribute__((alias("fx_cwd_list")));
extern sCons PRNPRECISION_CWD_LIST __attribute__((alias("fx_colwidth_list")));
extern sCons PRNCOLWIDTH_PRNPRECISION_CWD_LIST __attribute__((alias("fx_prn_list")));
TS_XFN_EXPORT_TABLE(fileexchange_records, 30)

TS_XFN_PACK_REGISTRATION(kFileExchangePack)
