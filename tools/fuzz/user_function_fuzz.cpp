// User functions through the loader pack: the fixture libraries of every protocol kind and the
// sample library, their functions called with arguments read from value text (every kind and
// shape). Input: the first byte picks the function, then one argument text per line.
// Run with TESSARY_HOME at the build home (the collector); the settings live in a private home.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_collector.h"
#include "fuzz_home.h"
#include "gcext/gc_containers.h"
#include "oldxfn/loader.h"
#include "platform/registry.h"
#include "valueops/parse_anyval.h"
#include "values/pack_protocol.h"


namespace {

void name_group(const char* group, std::initializer_list<const char*> files, const char* dir) {
  const std::string key = std::string("Software\\Orvantis\\Tessary 11\\") + group;
  ts::reg_set_string(HKEY_CURRENT_USER, key, "Number", std::to_string(files.size()));
  int i = 0;
  for (const char* f : files)
    ts::reg_set_string(HKEY_CURRENT_USER, key, std::to_string(i++),
                       std::string(dir) + "/lib" + f + ".so");
}

void start() {
  static const bool started = [] {
    ItsAllocator* gc = fuzz::collector();  // created from the build home first
    (void)gc;
    fuzz::Home::get();
    name_group("XfnPath", {"fx_initdll_short", "fx_initdll_full", "fx_loaddll"}, USERFN_FIXTURE_DIR);
    name_group("UserXfnPath", {"digammafuncs"}, TS_MODULE_DIR);
    oldxfn::reset_for_tests();
    oldxfn::start_up();
    if (oldxfn::pack_count() == 0) fuzz::fail("no user function was loaded");
    return true;
  }();
  (void)started;
}

bool known_result(const sAnyval* v) {
  return v && (v->type == Num || v->type == Mat || v->type == Str || v->type == Err);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  start();
  if (size < 1) return 0;
  const sXfnFuncInfo& f = oldxfn::pack_table()[data[0] % oldxfn::pack_count()];
  const int arity = xfn_arity(f);
  ItsAllocator* gc = fuzz::collector();
  ts::gc_vector<Anyval*> args;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t at = 0;
  while (static_cast<int>(args.size()) < arity) {
    const size_t end = text.find('\n', at);
    const std::string line = at <= text.size() ? text.substr(at, end == std::string::npos ? std::string::npos : end - at) : "";
    Anyval* v = nullptr;
    try {
      v = line.empty() ? nullptr : parseAnyval(gc, line.c_str());
    } catch (...) {
      v = nullptr;
    }
    if (!v) v = parseAnyval(gc, "1");
    args.push_back(v);
    at = end == std::string::npos ? text.size() + 1 : end + 1;
  }
  XfnCallContext ctx{gc, nullptr};
  Anyval* out = xfn_invoke(f, &ctx, arity, args.data());
  if (!known_result(out)) fuzz::fail("a user function answered no value", f.english_name->data.val);
  return 0;
}
