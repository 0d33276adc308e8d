// Value texts through the compiler component of the engine of version 9, as the source of an
// entry below two definitions (x a number, f a function): translation never crashes, always
// answers a compiled pair, leaves the source untouched and leaves no local scope behind.
// The collector and the function manager are created through their ProgIDs: run with
// TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_collector.h"
#include "legacy/compiler.h"
#include "platform/class_table.h"
#include "testsupport/core_text.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace {

ItsAllocator* allocator() { return fuzz::collector(); }

IFunctionManager* functions() {
  static IFunctionManager* const manager = [] {
    void* made = nullptr;
    if (FAILED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid, &made))) return static_cast<IFunctionManager*>(nullptr);
    auto* m = static_cast<IFunctionManager*>(made);
    int32_t count = 0;
    m->LoadAllFunctions(&count);
    return m;  // kept for the whole run
  }();
  return manager;
}

legacy::Compiler& compiler() {
  static legacy::Compiler* const made = [] {
    auto* c = new legacy::Compiler();  // kept for the whole run
    c->AddRef();
    legacy::CompilerSite site{allocator(), functions(), nullptr};
    if (c->Initialize(reinterpret_cast<IUnknown*>(&site)) != S_OK) fuzz::fail("the compiler did not start");
    return c;
  }();
  return *made;
}

// A definition entry (-DEFINE name source).
Global* definition(ItsAllocator* gc, const char* name, Anyval* source) {
  Global* g = Global::mk(gc);
  g->_type = GLOBAL_DEFINE;
  Cons* cells = Cons::mk(gc, reinterpret_cast<Anyval*>(aIdentifier::mk(gc, "-DEFINE")),
                         Cons::mk(gc, reinterpret_cast<Anyval*>(aIdentifier::mk(gc, name)),
                                  Cons::mk(gc, source, nullptr)));
  g->_source_value = reinterpret_cast<Anyval*>(aList::mk(gc, cells, 0));
  return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = allocator();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Anyval* source = parseAnyval(gc, text.c_str());
  if (source == nullptr) return 0;
  const std::string before = ts::testing::core_text(source);
  GlobalList* x = GlobalList::mk(gc, nullptr, definition(gc, "x", parseAnyval(gc, "2")), nullptr);
  GlobalList* f =
      GlobalList::mk(gc, x, definition(gc, "f", parseAnyval(gc, "(-lambda (a) (-plus a x))")), nullptr);
  x->_next = f;
  // Odd sizes compile the text as the definition of y, even ones as an evaluation.
  Global* g = definition(gc, "y", source);
  if ((size & 1) == 0) {
    g->_type = GLOBAL_EVAL;
    g->_source_value = source;
  }
  GlobalList* entry = GlobalList::mk(gc, f, g, nullptr);
  f->_next = entry;
  sAnyval* input = reinterpret_cast<sAnyval*>(entry);
  sAnyval* result = nullptr;
  if (compiler().Eval(nullptr, 1, &input, &result) != S_OK) fuzz::fail("the compiler failed for", text);
  if (!is_kind(result, APair)) fuzz::fail("no compiled pair for", text);
  if (legacy::scope_depth() != 0) fuzz::fail("a local scope was left behind by", text);
  if (ts::testing::core_text(source) != before) fuzz::fail("the source changed:", text);
  return 0;
}
