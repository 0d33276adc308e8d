// The Binder component: names bound to the definitions visible from a position.
#include <gtest/gtest.h>

#include "legacy/binder.h"
#include "testsupport/test_collector.h"
#include "testsupport/value_text.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace {

ItsAllocator* gc() { return ts::testing::test_collector(); }

// An entry (-DEFINE name 1) linked after `prev`.
GlobalList* define(const char* name, GlobalList* prev) {
  Global* g = Global::mk(gc());
  g->_type = GLOBAL_DEFINE;
  g->_source_value = parseAnyval(gc(), (std::string("(-DEFINE ") + name + " 1)").c_str());
  GlobalList* cell = GlobalList::mk(gc(), prev, g, nullptr);
  if (prev != nullptr) prev->_next = cell;
  return cell;
}

// The names of the globals a binding used, and whether each bound identifier names its global.
std::string used(const sAnyval* pair) {
  std::string names;
  for (const sCons* c = as<sList>(as<sPair>(pair)->_second)->_list; c != nullptr; c = c->_tl) {
    const sGlobal* g = as<sGlobalList>(c->_hd)->_global;
    names += ts::testing::show(as<sList>(g->_source_value)->_list->_tl->_hd) + " ";
  }
  return names;
}

TEST(Binder, BindsWhatIsVisibleFromThePosition) {
  GlobalList* f = define("f", nullptr);
  GlobalList* x = define("x", f);
  GlobalList* later = define("later", x);
  (void)later;
  auto binder = ts::make_com<legacy::Binder>();
  ASSERT_EQ(binder->Initialize(nullptr), S_OK);
  XfnCallContext ctx{gc(), nullptr};
  struct Case {
    const char* expression;
    const char* globals;
  } cases[] = {
      {"x", "x "},
      {"(f x x)", "f x x "},
      {"(-plus y (f 1))", "f "},
      {"later", ""},  // defined below the position
      {"nothing", ""},
  };
  for (const Case& c : cases) {
    sAnyval* inputs[2] = {value_of(x), parseAnyval(gc(), c.expression)};
    sAnyval* out = nullptr;
    ASSERT_EQ(binder->Eval(&ctx, 2, inputs, &out), S_OK) << c.expression;
    ASSERT_TRUE(is_kind(out, APair));
    EXPECT_EQ(used(out), c.globals) << c.expression;
  }
  // A bound identifier carries its global.
  sAnyval* inputs[2] = {value_of(x), parseAnyval(gc(), "x")};
  sAnyval* out = nullptr;
  ASSERT_EQ(binder->Eval(&ctx, 2, inputs, &out), S_OK);
  EXPECT_EQ(as<sIdentifier>(as<sPair>(out)->_first)->_global, x);
}

TEST(Binder, RefusesFewerThanTwoInputs) {
  auto binder = ts::make_com<legacy::Binder>();
  XfnCallContext ctx{gc(), nullptr};
  sAnyval* inputs[1] = {nullptr};
  sAnyval* out = nullptr;
  EXPECT_EQ(binder->Eval(&ctx, 1, inputs, &out), E_INVALIDARG);
  EXPECT_EQ(binder->Eval(&ctx, 0, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
