// The pack's tables as the function manager finds them: every record built so far, by name,
// with its signature, flags, implicit arguments, entry and unit rule.
#include "xfn/xfn_table.h"

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "values/function_manager.h"
#include "platform/registry.h"
#include "testsupport/function_manager.h"
#include "testsupport/pack_table.h"
#include "value_fixture.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "values/signatures.h"
#include "xfn/determinant.h"
#include "xfn/list_access.h"
#include "xfn/united_values.h"
#include "xfn/units.h"

namespace {

// The pack's own name objects, read through the module (they have protected visibility).
aString& pack_string(const char* symbol) { return ts::testing::pack_data<aString>("xfn", symbol); }

using xfn_test::any;
using xfn_test::key_of;

XfnEntryPoint var(Anyval* (*f)(XfnCallContext*, int32_t, Anyval**)) { return xfn_entry(f); }
XfnEntryPoint fix1(Anyval* (*f)(XfnCallContext*, Anyval*)) { return xfn_entry(f); }
XfnEntryPoint fix2(Anyval* (*f)(XfnCallContext*, Anyval*, Anyval*)) { return xfn_entry(f); }
XfnEntryPoint fix3(Anyval* (*f)(XfnCallContext*, Anyval*, Anyval*, Anyval*)) {
  return xfn_entry(f);
}

constexpr int kClassic = 9;
constexpr int kFull = 10;

struct Expected {
  const char* name;
  int version;  // the map that finds this record
  sFunctionInfo* signature;
  int flags;
  bool origin;       // implicit ORIGIN
  const char* mask;  // no-vectorize text
  XfnEntryPoint entry;
  const char* rule;  // unit rule text
};

std::vector<Expected> expected_records() {
  const char* lambda_rule = "(-lambda (M r) (-sequence ( (%VDimless r) (%EqDims M))))";
  return {
      {"-DimsLikePower", kClassic, Variable_to_Any, 8, false, nullptr, var(DimsLikePower),
       "-EqDims"},
      {"-DimsLikeRoot", kClassic, Variable_to_Any, 8, false, nullptr, var(DimsLikeRoot), "-EqDims"},
      {"-EqDims", kClassic, Variable_to_Unit, 8, false, nullptr, var(EqDims), "-VDimless"},
      {"-EqDimsDimless", kClassic, Variable_to_Unit, 0, false, nullptr, var(EqDimsDimless),
       "-VDimless"},
      {"-DimsLikeRound", kClassic, Variable_to_Unit, 0, false, nullptr, var(DimsLikeRound),
       nullptr},
      {"-StripUnit", kClassic, Variable_to_Unit, 0, false, nullptr, var(StripUnits), "-StripUnit"},
      {"-DimsAllowAny", kClassic, Variable_to_Unit, 0, false, nullptr, var(AllowAnydims), nullptr},
      {"-VDimless", kClassic, Variable_to_Unit, 0, false, nullptr, var(VDimless), nullptr},
      {"-Dimless1", kClassic, Variable_to_Unit, 0, false, nullptr, var(Dimless1), nullptr},
      {"-DimsLikeMult", kClassic, Unit_Unit_to_Unit, 0, false, nullptr, fix2(DimsLikeMult),
       nullptr},
      {"-DimsLikeDiv", kClassic, Unit_Unit_to_Unit, 0, false, nullptr, fix2(DimsLikeDiv), nullptr},
      {"-CurrencyUnit", kClassic, Unit_to_Unit, 0, false, nullptr, fix1(CurrencyUnit), nullptr},
      {"-mkUnitedValue", kClassic, Any_Any_to_Any, 8, false, nullptr, fix2(mkUnitedValueOldUnit),
       "-StripUnit"},
      {"-ListToUnit", kClassic, Any_to_Unit, 0, false, nullptr, fix1(ListToUnit), "-VDimless"},
      {"-det", kClassic, Any_to_Any, 8, false, nullptr, fix1(det), "-EqDims"},
      {"-head", kClassic, Any_to_Num, 8, false, nullptr, fix1(head), "-StripUnit"},
      {"-tail", kClassic, Any_to_Num, 8, false, nullptr, fix1(tail), "-tail"},
      {"-subseq", kClassic, Variable_to_Any, 8, false, nullptr, var(subseq), "-StripUnit"},
      {"-FirstOf", kClassic, Any_to_Any, 4, false, nullptr, fix1(FirstOf), "-EqDims"},
      {"sort", kClassic, Any_to_Any, 12, false, nullptr, fix1(sort), "-EqDims"},
      {"csort", kClassic, Any_Any_Any_to_Any, 12, true, nullptr, fix3(csort), lambda_rule},
      {"rsort", kClassic, Any_Any_Any_to_Any, 12, true, nullptr, fix3(rsort), lambda_rule},
      {"-nonint", kClassic, Num_to_Num, 8, false, nullptr,
       xfn_typed_entry<static_cast<int (*)(XfnCallContext*, aComplex*)>(&nonint)>(), "-VDimless"},
      {"-mkError", kClassic, Id_to_Err, 8, false, nullptr, xfn_typed_entry<&mkError1>(), "-StripUnit"},
      {"-DummyUnit", kClassic, Variable_to_Unit, 0, false, "x", var(tsDummyUnit), "-VDimless"},
      {"-DimsLikemkMatrix", kClassic, Variable_to_Unit, 0, false, nullptr, var(DimsLikemkMatrix),
       "-EqDims"},

      {"-DimsLikePower", kFull, Variable_to_Any, 8, false, nullptr, var(DimsLikePower), "valcall"},
      {"-uvDimsLikeRoot", kFull, Variable_to_Any, 8, false, nullptr, var(DimsLikeRoot), "valcall"},
      {"-DimsLikeRoot", kFull, Variable_to_Any, 8, false, nullptr, var(DimsLikeRoot),
       "typed_uv_to_unit"},
      {"-EqDims", kFull, Variable_to_Unit, 8, false, nullptr, var(EqDims), "valcall"},
      {"-EqDimsDimless", kFull, Variable_to_Unit, 0, false, nullptr, var(EqDimsDimless), "valcall"},
      {"-DimsLikeRound", kFull, Variable_to_Unit, 0, false, nullptr, var(DimsLikeRound), nullptr},
      {"-StripUnit", kFull, Variable_to_Unit, 0, false, nullptr, var(StripUnits), "valcall"},
      {"-VDimless", kFull, Variable_to_Unit, 0, false, nullptr, var(VDimless), "valcall"},
      {"-Dimless1", kFull, Variable_to_Unit, 0, false, nullptr, var(Dimless1), "valcall"},
      {"-uvDimless1", kFull, Any_to_Unit, 0, false, nullptr, fix1(uvDimless1), "typed_uvcall"},
      {"-DimsLikeMult", kFull, Unit_Unit_to_Unit, 0, false, nullptr, fix2(DimsLikeMult), "valcall"},
      {"-DimsLikeDiv", kFull, Unit_Unit_to_Unit, 0, false, nullptr, fix2(DimsLikeDiv), "valcall"},
      {"-FirstOf_value", kFull, Any_to_Any, 4, false, nullptr, fix1(FirstOf), "valcall"},
      {"-DimsLikemkMatrix", kFull, Variable_to_Unit, 0, false, nullptr, var(DimsLikemkMatrix),
       "valcall"},
      {"-DimsAllowAny", kFull, Variable_to_Unit, 0, false, nullptr, var(AllowAnydims), "valcall"},
      {"-mkUnitedValue", kFull, Any_Any_to_Any, 8, false, nullptr, fix2(mkUnitedValue), "valcall"},
      {"-VCopy", kFull, Any_to_Any, 0, false, nullptr, fix1(VCopy), "-EqDims"},
      // Names of the classic table that the second one does not repeat.
      {"-det", kFull, Any_to_Any, 8, false, nullptr, fix1(det), "-EqDims"},
      {"csort", kFull, Any_Any_Any_to_Any, 12, true, nullptr, fix3(csort), lambda_rule},
  };
}

// The pack's exports as the function manager reads them: through the module, never by a
// direct reference (a copy of the table in this program would be made before the module's
// initialisers fill it).
struct Exports {
  sXfnFuncInfo* records = nullptr;
  uint32_t count = 0;
  sXfnFuncInfo* nu_records = nullptr;
  uint32_t nu_count = 0;
  sCons* origin_list = nullptr;
};

Exports pack_exports() {
  Exports e;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(xfn_entry(&mkUnitedValue)), &info) == 0) return e;
  void* module = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
  if (module == nullptr) return e;
  e.records = static_cast<sXfnFuncInfo*>(dlsym(module, "theXfn"));
  e.nu_records = static_cast<sXfnFuncInfo*>(dlsym(module, "theNuXfn"));
  e.origin_list = static_cast<sCons*>(dlsym(module, "ORIGINLIST"));
  if (auto* n = static_cast<const uint32_t*>(dlsym(module, "numFuncs"))) e.count = *n;
  if (auto* n = static_cast<const uint32_t*>(dlsym(module, "numNuFuncs"))) e.nu_count = *n;
  dlclose(module);
  return e;
}

bool in_table(const sXfnFuncInfo* record, const sXfnFuncInfo* table, uint32_t n) {
  return table != nullptr && record >= table && record < table + n;
}

class PackTable : public xfn_test::ValueTest {
 protected:
  void SetUp() override {
    int32_t count = 0;
    ASSERT_EQ(ts::testing::load_function_manager(&manager_, &count), S_OK);
    ASSERT_NE(exports_.records, nullptr);
    ASSERT_NE(exports_.nu_records, nullptr);
    EXPECT_GE(count, static_cast<int32_t>(exports_.count));
  }

  sXfnFuncInfo* find(const char* name, int version) {
    sXfnFuncInfo* record = nullptr;
    manager_->LookupV(name, &record, version);
    return record;
  }

  ts::testing::ScopedHome home_{TS_BUILD_HOME};
  ts::ComPtr<IFunctionManager> manager_;
  Exports exports_ = pack_exports();
};

TEST_F(PackTable, RecordsAreFoundWithTheirFields) {
  for (const Expected& e : expected_records()) {
    SCOPED_TRACE(std::string(e.name) + (e.version == kFull ? " (full map)" : " (classic map)"));
    const sXfnFuncInfo* r = find(e.name, e.version);
    ASSERT_NE(r, nullptr);
    const bool second_table = in_table(r, exports_.nu_records, exports_.nu_count);
    EXPECT_TRUE(second_table || in_table(r, exports_.records, exports_.count));
    EXPECT_TRUE(e.version == kFull || !second_table);
    EXPECT_STREQ(r->english_name->data.val, e.name);
    EXPECT_EQ(r->fun_info, e.signature);
    EXPECT_EQ(r->_flags, e.flags);
    EXPECT_EQ(r->_hidden_args, e.origin ? exports_.origin_list : nullptr);
    if (e.mask == nullptr) {
      EXPECT_EQ(r->_ignore_vectorize, nullptr);
    } else {
      EXPECT_STREQ(r->_ignore_vectorize, e.mask);
    }
    EXPECT_EQ(r->Execute, e.entry);
    if (e.rule == nullptr) {
      EXPECT_EQ(r->_Unit, nullptr);
    } else {
      ASSERT_NE(r->_Unit, nullptr) << "no unit rule";
      EXPECT_STREQ(r->_Unit->data.val, e.rule);
    }
  }
}

TEST_F(PackTable, SharedNameObjects) {
  EXPECT_EQ(find("-EqDims", kClassic)->english_name, eqdims_sString);
  EXPECT_EQ(find("-EqDims", kFull)->english_name, eqdims_sString);
  EXPECT_EQ(find("-EqDims", kClassic)->_Unit, vdimless_sString);
  EXPECT_EQ(find("-mkUnitedValue", kFull)->english_name, mkUnitedValue_sString);
  EXPECT_EQ(find("-DummyUnit", kClassic)->english_name, DummyUnit_sString);
  // One object per text: the name and the rule of "-tail", the rules of csort and rsort.
  EXPECT_EQ(find("-tail", kClassic)->_Unit, find("-tail", kClassic)->english_name);
  EXPECT_EQ(find("csort", kClassic)->_Unit, find("rsort", kClassic)->_Unit);
  EXPECT_EQ(find("-DimsLikemkMatrix", kClassic)->english_name, &pack_string("string_IDimsLikemkMatrix"));
}

struct PackString {
  const char* object;
  const char* text;
  int counts_nul;
};

constexpr PackString kPackStrings[] = {
#define XFN_PACK_STRING_ROW(object, text, counts_nul) {#object, text, counts_nul},
    XFN_PACK_STRINGS(XFN_PACK_STRING_ROW)
#undef XFN_PACK_STRING_ROW
};

TEST_F(PackTable, LengthWordsOfThePackStrings) {
  // The text length plus one, except seven objects that hold the length alone.
  int without_nul = 0;
  for (const PackString& p : kPackStrings) {
    SCOPED_TRACE(p.object);
    const aString& s = pack_string(p.object);
    EXPECT_EQ(s.data.len, static_cast<int32_t>(std::strlen(p.text)) + p.counts_nul);
    EXPECT_STREQ(s.data.val, p.text);
    EXPECT_EQ(s.type, Str);
    if (p.counts_nul == 0) ++without_nul;
  }
  EXPECT_EQ(without_nul, 7);
  EXPECT_EQ(pack_string("string_sin").data.len, 4);
  EXPECT_EQ(pack_string("string_IDimsAllowAny").data.len, 13);
  EXPECT_EQ(pack_string("string_ImkRange").data.len, 9);
}

TEST_F(PackTable, TablesAreComplete) {
  const std::pair<const sXfnFuncInfo*, uint32_t> tables[] = {
      {exports_.records, exports_.count}, {exports_.nu_records, exports_.nu_count}};
  for (const auto& [records, count] : tables) {
    EXPECT_GT(count, 0u);
    for (uint32_t k = 0; k < count; ++k) {
      SCOPED_TRACE(k);
      EXPECT_NE(records[k].fun_info, nullptr);
      ASSERT_NE(records[k].english_name, nullptr);
      EXPECT_EQ(records[k].english_name->type, Str);
      EXPECT_NE(records[k].Execute, nullptr);
    }
  }
  ASSERT_NE(exports_.origin_list, nullptr);
  EXPECT_EQ(exports_.origin_list->_hd, any(ORIGIN_sUnIdent));
  EXPECT_EQ(exports_.origin_list->_tl, nullptr);
}

TEST_F(PackTable, EntriesAnswerThroughTheirRecords) {
  Anyval* m = any(matrix({{1, 2}, {3, 4}}));
  Anyval* d = xfn_invoke(*find("-det", kFull), ctx(), 1, &m);
  ASSERT_EQ(d->type, Num);
  EXPECT_EQ(reinterpret_cast<sComplex*>(d)->data.rp, -2.0);

  Anyval* sort_args[] = {any(matrix({{2, 1}, {1, 2}})), number(1), number(1)};
  Anyval* sorted = xfn_invoke(*find("csort", kFull), ctx(), 3, sort_args);
  EXPECT_EQ(real_column(sorted, 0), (std::vector<double>{1, 2}));

  Anyval* units[] = {any(metre()), any(second())};
  EXPECT_EQ(key_of(xfn_invoke(*find("-EqDims", kFull), ctx(), 2, units)), "incompatible units");
  EXPECT_EQ(xfn_invoke(*find("-VCopy", kFull), ctx(), 1, units), units[0]);
}

TEST_F(PackTable, RegisteredUnderThePackIdentifier) {
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "Tessary\\Functions\\11", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  char path[4096] = {};
  DWORD size = sizeof(path) - 1;
  DWORD type = 0;
  const LONG read = RegQueryValueExA(key, "{68BF1A5C-0DFF-11d3-BB2A-00104B38A2B5}", nullptr, &type,
                                     reinterpret_cast<BYTE*>(path), &size);
  RegCloseKey(key);
  ASSERT_EQ(read, ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  Dl_info info{};
  ASSERT_NE(dladdr(exports_.records, &info), 0);
  char resolved_registered[4096] = {}, resolved_loaded[4096] = {};
  ASSERT_NE(realpath(path, resolved_registered), nullptr) << path;
  ASSERT_NE(realpath(info.dli_fname, resolved_loaded), nullptr);
  EXPECT_STREQ(resolved_registered, resolved_loaded);
}

}  // namespace
