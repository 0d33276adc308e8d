#include "compiler/environments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "compiler/request_node.h"
#include "platform/com_object.h"
#include "deps_fixture.h"
#include "values/constants.h"
#include "values/identifier_tables.h"

namespace {

using namespace deps_test;

// Answers its bindings and remembers every name it was asked. It lives in collector memory,
// which is never destroyed: the names go into a buffer of its own, not onto the C++ heap
// (memory reachable only through the collector shows as a leak under LeakSanitizer).
class Recording final : public Environment {
 public:
  Recording(Cons* names, Cons* values) : names_(names), values_(values) {}
  Anyval* lookup(const char* name) override {
    record(name);
    const sCons* v = values_;
    for (const sCons* n = names_; n != nullptr; n = n->_tl, v = v->_tl)
      if (std::strcmp(as<sString>(n->_hd)->data.val, name) == 0) return static_cast<Anyval*>(v->_hd);
    return nullptr;
  }
  std::string asked() const { return std::string(asked_, length_); }

 private:
  void record(const char* name) {
    const size_t separator = length_ == 0 ? 0 : 1;
    const size_t n = std::strlen(name);
    if (length_ + separator + n > sizeof asked_) {
      ADD_FAILURE() << "too many names asked to record: " << name;
      return;
    }
    if (separator != 0) asked_[length_++] = ' ';
    std::memcpy(asked_ + length_, name, n);
    length_ += n;
  }

  Cons* names_;
  Cons* values_;
  char asked_[256] = {};
  size_t length_ = 0;
};

// A recording environment in collectable memory, with the given (name, value) bindings.
Recording* recording(std::initializer_list<std::pair<const char*, Anyval*>> bindings) {
  Cons* names = nullptr;
  Cons* values = nullptr;
  for (auto it = std::rbegin(bindings); it != std::rend(bindings); ++it) {
    names = Cons::mk(gc(), value(aString::mk(gc(), it->first)), names);
    values = Cons::mk(gc(), it->second, values);
  }
  return new_environment<Recording>(gc(), names, values);
}

Anyval* str(const char* s) { return value(aString::mk(gc(), s)); }

TEST(Environments, ChainAsksItsSecondMemberOnlyWhenTheFirstDoesNotKnow) {
  Recording* first = recording({{"a", str("first a")}});
  Recording* second = recording({{"a", str("second a")}, {"b", str("second b")}});
  EnvChain* chain = new_env_chain(gc(), second, first);
  EXPECT_EQ(text(chain->lookup("a")), "\"first a\"");
  EXPECT_EQ(second->asked(), "");
  EXPECT_EQ(text(chain->lookup("b")), "\"second b\"");
  EXPECT_EQ(chain->lookup("c"), nullptr);
  EXPECT_EQ(first->asked(), "a b c");
  EXPECT_EQ(second->asked(), "b c");
}

TEST(Environments, FontPrefixesAreStrippedWhenTheFullNameIsUnknown) {
  Recording* inner = recording({{"x", str("x value")}, {"_FONT_7_y", str("styled y")}});
  FontStrippingEnv* env = new_font_stripping_env(gc(), inner);
  EXPECT_EQ(text(env->lookup("_FONT_12_x")), "\"x value\"");
  EXPECT_EQ(text(env->lookup("_FONT_7_y")), "\"styled y\"");
  EXPECT_EQ(env->lookup("_FONT_x"), nullptr);
  EXPECT_EQ(env->lookup("_FONT_3x"), nullptr);
  EXPECT_EQ(inner->asked(), "_FONT_12_x x _FONT_7_y _FONT_x _FONT_3x");
}

TEST(Environments, UnmanglingSymbolicAndFiltering) {
  Recording* inner = recording({{"f", str("f value")}, {"r", value(aRange::mk(gc(), nullptr, nullptr, nullptr))}});
  UnmanglingEnv* unmangled = new_unmangling_env(gc(), inner);
  EXPECT_EQ(text(unmangled->lookup("f-f-")), "\"f value\"");
  EXPECT_EQ(text(unmangled->lookup("f")), "\"f value\"");
  EXPECT_EQ(unmangled->lookup("f-f--s-"), nullptr) << "only a trailing mark";

  Environment* symbolic = new_symbolic_env(gc());
  EXPECT_EQ(text(symbolic->lookup("x-s-")), "x");
  EXPECT_EQ(text(symbolic->lookup("x-s--f-")), "x");
  EXPECT_EQ(symbolic->lookup("x"), nullptr);

  FilteringEnv* filtered = new_filtering_env(gc(), inner, &FilterOutRanges::instance());
  EXPECT_EQ(filtered->lookup("r"), nullptr);
  EXPECT_EQ(text(filtered->lookup("f")), "\"f value\"");
  EXPECT_EQ(filtered->lookup("g"), nullptr);
}

TEST(Environments, RestrictedAllowsItsNamesOnly) {
  Recording* inner = recording({{"a", str("A")}, {"b", str("B")}, {"c", str("C")}});
  const char* const allowed[] = {"b", "a", nullptr};
  Environment::RestrictedEnv* env = new_restricted_env(inner, gc(), allowed);
  EXPECT_EQ(text(env->lookup("a")), "\"A\"");
  EXPECT_EQ(text(env->lookup("b")), "\"B\"");
  EXPECT_EQ(env->lookup("c"), nullptr);
  EXPECT_EQ(inner->asked(), "a b") << "names not allowed never reach the inner environment";
}

class Observer final : public EnvObserver {
 public:
  int32_t name_looked_up(const char* name) override {
    names += std::string(names.empty() ? "" : " ") + name;
    return 0;
  }
  std::string names;
};

TEST(Environments, ObserverIsToldEveryName) {
  Observer observer;
  ObserverEnv* env = new_observer_env(gc(), recording({{"x", str("X")}}), &observer);
  EXPECT_EQ(text(env->lookup("x")), "\"X\"");
  EXPECT_EQ(env->lookup("y"), nullptr);
  EXPECT_EQ(observer.names, "x y");
}

// The dependency manager's look-up only; the other operations are not used here.
class LookupOnly final : public DepManager {
 public:
  ActionChain* define(Position*, Action*, bool) override { return nullptr; }
  void remove_chain(Position*, ActionChain*) override {}
  void remove_position(Position*, ActionChain*) override {}
  Anyval* get_value(const char* name, Position* position, int32_t mode) override {
    asked = std::string(name) + " " + std::to_string(mode);
    this->position = position;
    return value(sComplexTwo);
  }
  Anyval* own_value(Position*) override { return nullptr; }
  bool is_current(Position*, const char*) override { return true; }

  std::string asked;
  Position* position = nullptr;
};

TEST(Environments, PositionalAsksTheDependencyManagerWithoutTheFunctionMark) {
  LookupOnly manager;
  auto* position = reinterpret_cast<Position*>(&manager);  // only compared
  Environment* env = new_positional_env(gc(), &manager, position, DEFINITION_BEFORE);
  EXPECT_EQ(text(env->lookup("x-f-")), "2");
  EXPECT_EQ(manager.asked, "x 1");
  EXPECT_EQ(manager.position, position);
}

// Units: "m" (length) and "ft" (0.3048 m) in every unit system but none.
class TwoUnits : public ts::ComObject<TwoUnits, ICoreUnits> {
 public:
  HRESULT find_built_in_unit(int32_t, const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT getsunit(int32_t system, const char* name, sUnit* unit, double* magnitude) override {
    const bool metre = std::strcmp(name, "m") == 0;
    if (system == NO_UNITS || (!metre && std::strcmp(name, "ft") != 0)) return S_FALSE;
    unit->_powers.dims[1] = 1;
    *magnitude = metre ? 1.0 : 0.3048;
    return S_OK;
  }
  HRESULT find_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_default_unit_dim(int32_t, int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_next_unit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT get_unit_number_of_string(int32_t, const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_unit_string_from_number(int32_t, int32_t, const char**) override {
    return E_NOTIMPL;
  }
  HRESULT ScanForUnit(int32_t, const sUnit*, const char**) override { return E_NOTIMPL; }
  HRESULT NameForUnit(int32_t, int32_t, const char**) override { return E_NOTIMPL; }
  HRESULT findWhatDim(int32_t, const double*, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_what_dim(int32_t, int32_t, int32_t*) override { return E_NOTIMPL; }
  HRESULT get_first_dim(const char**) override { return E_NOTIMPL; }
  HRESULT get_next_dim(const char**) override { return E_NOTIMPL; }
};

// Built-ins in static memory: "plain" without hidden arguments, "hidden", "Stiffr" and "m" with.
sCons tol_cell{reinterpret_cast<sAnyval*>(TOL_sUnIdent), nullptr};
sString names[] = {{Str, {const_cast<char*>("plain"), 6}},
                   {Str, {const_cast<char*>("hidden"), 7}},
                   {Str, {const_cast<char*>("Stiffr"), 7}},
                   {Str, {const_cast<char*>("m"), 2}}};
sXfnFuncInfo records[] = {{nullptr, nullptr, 0, &names[0], nullptr, nullptr, nullptr},
                          {nullptr, &tol_cell, 0, &names[1], nullptr, nullptr, nullptr},
                          {nullptr, &tol_cell, 0, &names[2], nullptr, nullptr, nullptr},
                          {nullptr, &tol_cell, 0, &names[3], nullptr, nullptr, nullptr}};

class FourBuiltIns : public ts::ComObject<FourBuiltIns, IFunctionManager> {
 public:
  HRESULT Lookup(const char* name, sXfnFuncInfo** out) override { return LookupN(name, out); }
  HRESULT Load(const char*, int32_t*) override { return E_NOTIMPL; }
  HRESULT LoadAllFunctions(int32_t*) override { return E_NOTIMPL; }
  HRESULT Unload() override { return E_NOTIMPL; }
  HRESULT LookupString(const char*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupsString(sString*, sString**) override { return E_NOTIMPL; }
  HRESULT LookupV(const char* name, sXfnFuncInfo** out, int32_t) override {
    return LookupN(name, out);
  }
  HRESULT LookupN(const char* name, sXfnFuncInfo** out) override {
    asked.push_back(name);
    *out = nullptr;
    for (sXfnFuncInfo& r : records)
      if (std::strcmp(r.english_name->data.val, name) == 0) *out = &r;
    return *out != nullptr ? S_OK : TYPE_E_ELEMENTNOTFOUND;
  }
  std::vector<std::string> asked;
};

TEST(Environments, BuiltInUnitsAndFunctions) {
  ts::ComPtr<TwoUnits> units = ts::make_com<TwoUnits>();
  ts::ComPtr<FourBuiltIns> functions = ts::make_com<FourBuiltIns>();
  int32_t system = SI_SYSTEM;
  BuiltInEnv* env = new_built_in_env(gc(), functions.Get(), units.Get(), &system);

  Anyval* foot = env->lookup("ft");
  ASSERT_NE(foot, nullptr);
  EXPECT_EQ(text(foot), "(%united 0.3048 #29)");
  EXPECT_EQ(as<sUnit>(as<sPair>(foot)->_second)->_powers.dims[1], 1);
  EXPECT_EQ(text(env->lookup("m")), "(%united 1 #29)") << "a unit before a function";
  EXPECT_EQ(text(env->lookup("m-f-")), "(%function \"m\")") << "never a unit in function position";
  system = NO_UNITS;
  EXPECT_EQ(env->lookup("ft"), nullptr) << "the unit system is read at each look-up";

  EXPECT_EQ(text(env->lookup("plain")), "(%function \"plain\")");
  EXPECT_EQ(text(env->lookup("plain-f-")), "(%function \"plain\")");
  EXPECT_EQ(env->lookup("plain-s-"), nullptr) << "no hidden arguments: no symbolic twin";
  EXPECT_EQ(text(env->lookup("hidden-s-")), "(%function \"hidden\")");
  EXPECT_EQ(text(env->lookup("hidden-s--f-")), "(%function \"hidden\")");
  EXPECT_EQ(text(env->lookup("Stiffr")), "(%function \"Stiffr\")");
  EXPECT_EQ(env->lookup("Stiffr-s-"), nullptr) << "excluded twin";
  EXPECT_EQ(env->lookup("unknown"), nullptr);
  EXPECT_TRUE(BuiltInEnv::excluded("Bulstoer"));
  EXPECT_TRUE(BuiltInEnv::excluded("Rkadapt"));
  EXPECT_TRUE(BuiltInEnv::excluded("Stiffb"));
  EXPECT_FALSE(BuiltInEnv::excluded("stiffr"));

  BuiltInEnv* without_units = new_built_in_env(gc(), functions.Get(), nullptr, &system);
  EXPECT_EQ(text(without_units->lookup("m")), "(%function \"m\")");
}

// Kept answers: the same texts as a new environment's, the manager asked once per name, a
// changed unit system seen at once, one function value per name and a unit value of its
// own each time; names that are no built-in are forgotten past their limit, the built-ins kept.
TEST(Environments, BuiltInAnswersKeptForTheEnvironmentsLife) {
  ts::ComPtr<TwoUnits> units = ts::make_com<TwoUnits>();
  ts::ComPtr<FourBuiltIns> functions = ts::make_com<FourBuiltIns>();
  int32_t system = SI_SYSTEM;
  const char* const names[] = {"ft",       "m",      "m-f-",   "plain",     "plain-f-",
                               "plain-s-", "hidden-s-", "Stiffr", "Stiffr-s-", "unknown"};
  std::vector<std::string> afresh;
  for (const char* name : names) {
    Anyval* v = new_built_in_env(gc(), functions.Get(), units.Get(), &system)->lookup(name);
    afresh.push_back(v ? text(v) : "-");
  }
  const std::vector<std::string> asked_afresh = functions->asked;

  functions->asked.clear();
  BuiltInEnv* env = new_built_in_env(gc(), functions.Get(), units.Get(), &system);
  for (int round = 0; round < 3; ++round)
    for (size_t k = 0; k < std::size(names); ++k) {
      Anyval* got = env->lookup(names[k]);
      EXPECT_EQ(got ? text(got) : "-", afresh[k]) << names[k] << " round " << round;
    }
  EXPECT_EQ(functions->asked, asked_afresh) << "each name asked once";
  EXPECT_EQ(env->lookup("plain"), env->lookup("plain")) << "one function value per name";
  EXPECT_NE(env->lookup("ft"), env->lookup("ft")) << "a unit value of its own each time";

  functions->asked.clear();
  for (size_t k = 0; k <= BuiltInEnv::NAMES_UNKNOWN_KEPT; ++k)
    ASSERT_EQ(env->lookup(("u" + std::to_string(k)).c_str()), nullptr) << k;
  functions->asked.clear();
  EXPECT_EQ(text(env->lookup("hidden-s-")), "(%function \"hidden\")") << "after many names";
  EXPECT_EQ(env->lookup("unknown"), nullptr);
  EXPECT_EQ(functions->asked, std::vector<std::string>{"unknown"})
      << "the built-in kept, the unknown name forgotten";

  system = NO_UNITS;
  EXPECT_EQ(env->lookup("ft"), nullptr) << "the unit system is read at each look-up";
  EXPECT_EQ(text(env->lookup("m")), "(%function \"m\")");
  system = SI_SYSTEM;
  EXPECT_EQ(text(env->lookup("m")), "(%united 1 #29)");
}

}  // namespace
