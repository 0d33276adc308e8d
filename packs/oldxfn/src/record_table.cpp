// theXfn, numFuncs and the hidden-argument lists, with what each record's calls need.
#include "record_table.h"

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "entry_routines.h"
#include "host_table.h"
#include "platform/module.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"

// Protected: the pack writes its own table even where another module exports these names.
extern "C" {
__attribute__((visibility("protected"))) sXfnFuncInfo theXfn[oldxfn::kMaxRecords];
__attribute__((visibility("protected"))) uint32_t numFuncs = 0;
__attribute__((visibility("protected"))) sCons CWDLIST{nullptr, nullptr};
__attribute__((visibility("protected"))) sCons TOLLIST{nullptr, nullptr};
__attribute__((visibility("protected"))) sCons TOL_CWDLIST{nullptr, &CWDLIST};
}

namespace oldxfn {

sXfnFuncInfo* pack_table() { return theXfn; }
uint32_t pack_count() { return numFuncs; }
const sCons* hidden_list(int which) {
  return which == 0 ? &CWDLIST : which == 1 ? &TOLLIST : &TOL_CWDLIST;
}

namespace {

constexpr const char* kExcluded[] = {
    "READ_RED", "READ_BLUE", "READ_GREEN", "READ_HLS", "READ_HLS_HUE", "READ_HLS_LIGHT",
    "READ_HLS_SAT", "READ_HSV", "READ_HSV_HUE", "READ_HSV_SAT", "READ_HSV_VALUE", "READ_IMAGE",
    "WRITE_HLS", "WRITE_HSV"};

struct Batch {
  std::vector<FunctionSite> sites;  // by index within the batch
};

struct Store {
  std::map<void*, Batch> batches;
  std::deque<sString> names;
  std::deque<std::string> masks;
  std::deque<std::vector<HostFunctionDescriptor>> converted;
};

Store& store() {
  static auto* s = new Store;
  return *s;
}

sFunctionInfo* signature_of(int32_t n) {
  switch (n) {
    case 1: return Any_to_Any;
    case 2: return Any_Any_to_Any;
    case 3: return Any_Any_Any_to_Any;
    case 4: return Any_Any_Any_Any_to_Any;
    case 5: return Any_Any_Any_Any_Any_to_Any;
    case 6: return Any_Any_Any_Any_Any_Any_to_Any;
    case 7: return Any_Any_Any_Any_Any_Any_Any_to_Any;
    case 8: return Any_Any_Any_Any_Any_Any_Any_Any_to_Any;
    case 9: return Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any;
    case 10: return Any_Any_Any_Any_Any_Any_Any_Any_Any_Any_to_Any;
    default: return nullptr;
  }
}

void set_hidden_lists() {
  CWDLIST._hd = reinterpret_cast<sAnyval*>(CWD_sUnIdent);
  TOLLIST._hd = reinterpret_cast<sAnyval*>(TOL_sUnIdent);
  TOL_CWDLIST._hd = reinterpret_cast<sAnyval*>(TOL_sUnIdent);
  TOL_CWDLIST._tl = &CWDLIST;
}

}  // namespace

bool is_excluded_name(const char* name) {
  if (!name) return false;
  for (const char* excluded : kExcluded)
    if (std::strcmp(name, excluded) == 0) return true;
  return false;
}

int32_t argument_total(const HostFunctionDescriptor& d, bool* takes_file, bool* takes_tol) {
  int32_t explicit_count = d.arg_count + (d.checks[0] == TS_CHECK_OUT_FILE ? 1 : 0);
  bool file = false;
  for (int32_t k = 0; k < explicit_count && k < 10; ++k)
    if (d.checks[k] == TS_CHECK_IN_FILE || d.checks[k] == TS_CHECK_OUT_FILE) file = true;
  if (takes_file) *takes_file = file;
  if (takes_tol) *takes_tol = d.pass_tol != 0;
  return explicit_count + (file ? 1 : 0) + (d.pass_tol != 0 ? 1 : 0);
}

const HostFunctionDescriptor* convert_short_records(const InitDllFunctionRecord* records,
                                                    int32_t count) {
  if (count < 0 || (count > 0 && !records)) return nullptr;
  try {
    auto& out = store().converted.emplace_back(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
      HostFunctionDescriptor& d = out[static_cast<size_t>(i)];
      d.name = records[i].name;
      d.kind = records[i].word;
      d.arg_count = records[i].arg_count;
      std::memcpy(d.checks, records[i].checks, sizeof d.checks);
    }
    return out.data();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t register_batch(void* module, const HostFunctionDescriptor* descriptors, int32_t count,
                       const char* const* errors, int32_t error_count) {
  set_hidden_lists();
  set_module_errors(module, errors, error_count);
  Batch& batch = store().batches[module];
  batch.sites.assign(static_cast<size_t>(count > 0 ? count : 0), FunctionSite{});
  const auto execute = ts::module_symbol<TsExecuteXfnFn>(static_cast<HMODULE>(module), "ExecuteXFN");
  int32_t filled = 0;
  for (int32_t i = 0; i < count && descriptors; ++i) {
    const HostFunctionDescriptor& d = descriptors[i];
    if (!d.name || is_excluded_name(d.name)) continue;
    if (numFuncs >= static_cast<uint32_t>(kMaxRecords)) break;  // the table is full
    FunctionSite& site = batch.sites[static_cast<size_t>(i)];
    bool file = false, tol = false;
    const int32_t total = argument_total(d, &file, &tol);
    site = FunctionSite{&d, execute, total, file, tol};
    // More than ten arguments, or none: this function is skipped, the batch goes on.
    XfnEntryPoint entry = take_entry_routine(site.total, i, module);
    if (!entry) continue;
    sXfnFuncInfo& r = theXfn[numFuncs];
    r = sXfnFuncInfo{};
    r._Unit = StripUnit_sString;
    r.fun_info = signature_of(site.total);
    int32_t mask_count = 0;
    std::string mask;
    for (int32_t k = 0; k < d.arg_count && k < 10; ++k) {
      const uint8_t c = d.checks[k];
      const bool array = c == TS_CHECK_VECTOR || c == TS_CHECK_REAL_VECTOR ||
                         c == TS_CHECK_INCREASING || c == TS_CHECK_ARRAY;
      mask += array ? '1' : '0';
      mask_count += array ? 1 : 0;
    }
    if (mask_count > 0) r._ignore_vectorize = store().masks.emplace_back(mask).c_str();
    r._flags = static_cast<uint8_t>((mask_count > 0 ? 16 : 0) +
                                    (d.checks[0] == TS_CHECK_OUT_FILE ? 2 : 0));
    r.english_name = &store().names.emplace_back(
        sString{Str, {const_cast<char*>(d.name), static_cast<int32_t>(std::strlen(d.name) + 1)}});
    if (site.takes_file) r._hidden_args = site.takes_tol ? &TOL_CWDLIST : &CWDLIST;
    else if (site.takes_tol) r._hidden_args = &TOLLIST;
    r.Execute = entry;
    ++numFuncs;
    ++filled;
  }
  return filled;
}

const FunctionSite* find_site(void* module, int32_t index) {
  const auto found = store().batches.find(module);
  if (found == store().batches.end() || index < 0 ||
      index >= static_cast<int32_t>(found->second.sites.size()))
    return nullptr;
  const FunctionSite& site = found->second.sites[static_cast<size_t>(index)];
  return site.descriptor ? &site : nullptr;
}

void reset_records() {
  for (uint32_t i = 0; i < numFuncs; ++i) theXfn[i] = sXfnFuncInfo{};
  numFuncs = 0;
  store().batches.clear();
  store().names.clear();
  store().masks.clear();
  store().converted.clear();
  reset_entry_routines();
  reset_module_errors();
}

}  // namespace oldxfn
