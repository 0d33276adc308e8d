// What the calculator keeps of the requests it sends: the places of errors found again in the
// requests themselves, the built-ins' own name objects given before the proxy compacts, and
// one name object for every identifier of a script with the same name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builtin_names.h"
#include "engine_link.h"
#include "request_locations.h"
#include "script.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"
#include "xfn/compaction.h"

namespace tsrycalc {
namespace {

using ts::testing::core_text;

Anyval* element(Anyval* list, int index) {
  const sCons* c = as<sList>(list)->_list;
  for (int i = 0; i < index; ++i) c = c->_tl;
  return static_cast<Anyval*>(c->_hd);
}

int32_t code_of(const Anyval* v) {
  return is_kind(v, Id) ? as<sIdentifier>(v)->_error : as<sList>(v)->_error;
}

// Errors hung at elements of the first, a middle and the last of many requests (some of which
// receive no code) name those elements; codes that are not the calculator's keep the plain key.
TEST(RequestLocations, PlacesInEveryRequestTagged) {
  ItsAllocator* gc = ts::testing::test_collector();
  RequestLocations locations;
  ts::gc_vector<Anyval*> requests;
  for (int k = 0; k < 300; ++k) {
    const std::string text = k % 3 == 2 ? std::to_string(k)  // a number: no code
                                        : "(-EVAL (f" + std::to_string(k) + " x" + std::to_string(k) +
                                              " -PLACEHOLDER (%pair a" + std::to_string(k) + " b)))";
    requests.push_back(parseAnyval(gc, text.c_str()));
    locations.tag(requests.back());
  }
  auto error_at = [gc](int32_t code, int argument = 0) {
    return reinterpret_cast<const sError*>(aError::mk(gc, "some key", code, argument, nullptr, nullptr));
  };
  for (int k : {0, 1, 151, 297}) {
    Anyval* call = element(requests[static_cast<size_t>(k)], 1);
    const std::string n = std::to_string(k);
    EXPECT_EQ(locations.describe(error_at(code_of(element(call, 1)), 2)), "error: some key: x" + n + " (argument 2)");
    EXPECT_EQ(locations.describe(error_at(code_of(call), 1)), "error: some key (argument 1 of f" + n + ")");
    EXPECT_EQ(locations.describe(error_at(code_of(element(call, 2)))),
              "error: some key: the empty placeholder (operand 2 of f" + n + ")");
    // A pair's elements are the call's own.
    Anyval* pair = element(call, 3);
    EXPECT_EQ(locations.describe(error_at(code_of(static_cast<Anyval*>(as<sPair>(pair)->_first)))),
              "error: some key: a" + n);
  }
  EXPECT_EQ(locations.describe(error_at(5, 1)), "error: some key (argument 1)");
  EXPECT_EQ(locations.describe(error_at(code_of(element(element(requests[298], 1), 1)) + 100)),
            "error: some key");
  // Along a chain of errors the innermost place of ours counts.
  Anyval* outer = element(requests[3], 1);
  Anyval* inner = element(outer, 1);
  auto* chain = aError::mk(gc, "some key", code_of(outer), 0,
                           value_of(aError::mk(gc, "other", code_of(inner), 3, nullptr, nullptr)), nullptr);
  EXPECT_EQ(locations.describe(chain), "error: some key: x3 (argument 3)");
}

// Strings and identifiers naming built-ins take the function manager's own name objects, in
// place: the proxy's compaction then keeps the value as it is, and every text stays.
TEST(BuiltinNames, TheProxyFindsNothingToCopy) {
  LinkSettings settings;
  settings.symbolic = false;
  EngineLink link(settings);
  ItsAllocator* gc = link.allocator();
  const char* text = "(-DEFINE f (-lambda (x) (-plus (sin x) \"cos\" (%pair q \"tan\"))))";
  Anyval* value = parseAnyval(gc, text);
  const std::string before = core_text(value);
  ASSERT_NE(CompactAnyval(gc, link.functions(), value), value);

  BuiltinNames names(gc, link.functions());
  EXPECT_EQ(names.take(value), value);
  EXPECT_EQ(core_text(value), before);
  EXPECT_EQ(CompactAnyval(gc, link.functions(), value), value);
  sString* sin_name = nullptr;
  ASSERT_EQ(link.functions()->LookupString("sin", &sin_name), S_OK);
  Anyval* body = element(element(value, 2), 2);
  EXPECT_EQ(as<sIdentifier>(element(element(body, 1), 0))->_name, sin_name);
  EXPECT_EQ(core_text(element(body, 0)), "-plus");

  // A string alone becomes the name object; without a function manager nothing changes.
  Anyval* alone = parseAnyval(gc, "\"cos\"");
  EXPECT_NE(names.take(alone), alone);
  Anyval* other = parseAnyval(gc, text);
  BuiltinNames without(gc, nullptr);
  EXPECT_EQ(without.take(other), other);
  EXPECT_NE(CompactAnyval(gc, link.functions(), other), other);
}

// The script's identifiers of one name share their name object: each of them is given the
// built-in's name object, whether its name was asked before or not, and names of no built-in
// stay the script's own.
TEST(BuiltinNames, NamesAskedAgainGiveTheSameAnswer) {
  LinkSettings settings;
  settings.symbolic = false;
  EngineLink link(settings);
  ItsAllocator* gc = link.allocator();
  const Script s = read_script(gc, "(-DEFINE y (sin z))\n(-DEFINE w (-plus (sin y) z))\n");
  ASSERT_EQ(s.size(), 2u);
  auto name = [](Anyval* id) { return as<sIdentifier>(id)->_name; };
  Anyval* sin1 = element(element(s[0].value, 2), 0);
  Anyval* sin2 = element(element(element(s[1].value, 2), 1), 0);
  ASSERT_EQ(name(sin1), name(sin2));
  sString* script_y = name(element(s[0].value, 1));
  BuiltinNames names(gc, link.functions());
  for (const Step& step : s) names.take(step.value);
  sString* sin_name = nullptr;
  ASSERT_EQ(link.functions()->LookupString("sin", &sin_name), S_OK);
  EXPECT_EQ(name(sin1), sin_name);
  EXPECT_EQ(name(sin2), sin_name);
  EXPECT_EQ(name(element(element(element(s[1].value, 2), 1), 1)), script_y);
  EXPECT_EQ(CompactAnyval(gc, link.functions(), s[1].value), s[1].value);
}

// Identifiers of one name share one name object across the script's lines; the values print
// as before.
TEST(Script, IdentifiersOfOneNameShareTheirNameObject) {
  ItsAllocator* gc = ts::testing::test_collector();
  const Script s = read_script(gc, "(-DEFINE x1 1)\n(-DEFINE x2 (-plus x1 1))\n@update 1 (-DEFINE x1 x2)\n");
  ASSERT_EQ(s.size(), 3u);
  auto name = [](Anyval* id) { return as<sIdentifier>(id)->_name; };
  Anyval* first = element(s[0].value, 1);
  Anyval* use = element(element(s[1].value, 2), 1);
  EXPECT_NE(first, use);
  EXPECT_EQ(name(first), name(use));
  EXPECT_EQ(name(element(s[0].value, 0)), name(element(s[1].value, 0)));  // -DEFINE
  EXPECT_EQ(name(element(s[2].value, 2)), name(element(s[1].value, 1)));  // x2
  EXPECT_NE(name(first), name(element(s[1].value, 1)));
  EXPECT_EQ(core_text(s[1].value), "(-DEFINE x2 (-plus x1 1))");
}

}  // namespace
}  // namespace tsrycalc
