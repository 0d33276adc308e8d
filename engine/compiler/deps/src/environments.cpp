#include "compiler/environments.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include <gc/gc_allocator.h>

#include "compiler/name_marks.h"
#include "core/builtin_lookup.h"
#include "dep_names.h"
#include "platform/error_info.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"
#include "values/pack_name_table.h"

namespace {

// Sorted, for a binary search.
constexpr std::string_view EXCLUDED_TWINS[] = {"Bulstoer", "Rkadapt", "Stiffb", "Stiffr"};

}  // namespace

Anyval* EnvChain::lookup(const char* name) {
  if (Anyval* v = first_->lookup(name)) return v;
  return second_->lookup(name);
}

Anyval* PositionalEnv::lookup(const char* name) {
  const UnmarkedName unmarked(gc_, name, {NameMark::f});
  if (Anyval* v = manager_->get_value(unmarked.text(), position_, mode_)) return v;
  return behind_ != nullptr ? behind_->lookup(name) : nullptr;
}

Anyval* SymbolicEnv::lookup(const char* name) {
  const char* bare = strip_mark(gc_, name, NameMark::s);
  if (bare == name) return nullptr;
  return value_of(aIdentifier::mk(gc_, bare));
}

Anyval* UnmanglingEnv::lookup(const char* name) {
  const UnmarkedName unmarked(gc_, name, {NameMark::f});
  return inner_->lookup(unmarked.text());
}

Anyval* FontStrippingEnv::lookup(const char* name) {
  if (Anyval* v = chain_->lookup(name)) return v;
  if (std::strncmp(name, "_FONT_", 6) != 0) return nullptr;
  int consumed = 0;
  std::sscanf(name, "_FONT_%*d_%n", &consumed);
  return consumed != 0 ? chain_->lookup(name + consumed) : nullptr;
}

uint8_t FilterOutRanges::accept(const sAnyval* value) {
  return value != nullptr && (is_pseudo_pointer(value) || value->type != Rng);
}

FilterOutRanges& FilterOutRanges::instance() {
  static FilterOutRanges filter;
  return filter;
}

uint8_t FilterFunctions::accept(const sAnyval* value) { return is_kind(value, Fun); }

FilterFunctions& FilterFunctions::instance() {
  static FilterFunctions filter;
  return filter;
}

Anyval* FilteringEnv::lookup(const char* name) {
  Anyval* v = inner_->lookup(name);
  return v != nullptr && filter_->accept(v) ? v : nullptr;
}

Anyval* ObserverEnv::lookup(const char* name) {
  observer_->name_looked_up(name);
  return chain_->lookup(name);
}

Anyval* Environment::RestrictedEnv::lookup(const char* name) {
  return allowed_->find(name) != nullptr ? inner_->lookup(name) : nullptr;
}

bool BuiltInEnv::excluded(const char* name) {
  return std::binary_search(std::begin(EXCLUDED_TWINS), std::end(EXCLUDED_TWINS),
                            std::string_view(name));
}

// What a name stands for among the built-ins.
struct BuiltInEnv::Answer {
  enum Kind { NONE, UNIT, FUNCTION, PACK_FAILED } kind = NONE;
  int32_t unit_system = 0;  // the unit system it was found under
  UnitPowers powers{};
  double magnitude = 0;
  sXfnFuncInfo* info = nullptr;
  std::string why;  // PACK_FAILED: the built-in and the loader's reason
};

// A kept answer: plain data and the function value handed out.
struct BuiltInEnv::Kept {
  Answer::Kind kind = Answer::NONE;
  int32_t unit_system = 0;
  UnitPowers powers{};
  double magnitude = 0;
  sXfnFuncInfo* info = nullptr;
  Anyval* function = nullptr;  // made at the first look-up
};

// The kept answers by name, in collected memory reached through the environment (the keys are
// collected texts), so nothing is left when the environment goes.
struct BuiltInEnv::Table {
  struct TextHash {
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using Entry = std::pair<const std::string_view, Kept>;
  std::unordered_map<std::string_view, Kept, TextHash, std::equal_to<>, gc_allocator<Entry>> by_name;
  size_t unknown = 0;  // entries of names that are no built-in
};

BuiltInEnv::BuiltInEnv(ItsAllocator* gc, IFunctionManager* manager, ICoreUnits* units,
                       const int32_t* unit_system, DepManager* names)
    : gc_(gc),
      manager_(manager),
      units_(units),
      unit_system_(unit_system),
      names_(names),
      table_(new (gc_alloc_checked(sizeof(Table), gc)) Table()) {}

BuiltInEnv::Answer BuiltInEnv::find_answer(const char* name) {
  Answer answer;
  answer.unit_system = unit_system_ != nullptr ? *unit_system_ : 0;
  const char* n = strip_mark(gc_, name, NameMark::f);
  const bool function_position = n != name;
  if (units_ != nullptr && !function_position) {
    sUnit unit{};
    if (units_->getsunit(answer.unit_system, n, &unit, &answer.magnitude) == S_OK) {
      answer.kind = Answer::UNIT;
      answer.powers = unit._powers;
      return answer;
    }
  }
  const char* m = strip_mark(gc_, n, NameMark::s);
  const bool twin = m != n;
  sXfnFuncInfo* info = nullptr;
  const HRESULT found = lookup_function_info(manager_, m, &info);
  if (found == XFN_E_PACK_NOT_LOADED) {
    answer.kind = Answer::PACK_FAILED;
    answer.why = std::string(m) + ": " + ts::take_error_description();
    return answer;
  }
  if (FAILED(found) || info == nullptr) return answer;
  if (twin && (info->_hidden_args == nullptr || excluded(m))) return answer;
  answer.kind = Answer::FUNCTION;
  answer.info = info;
  return answer;
}

Anyval* BuiltInEnv::value_of_answer(const Answer& answer) {
  switch (answer.kind) {
    case Answer::UNIT:
      return value_of(aUnitedValue::mk(gc_, value_of(aUnit::mk(gc_, answer.powers)),
                                       value_of(make_number(gc_, answer.magnitude, 0))));
    case Answer::FUNCTION:
      return value_of(aFunction::mk(gc_, *answer.info, nullptr));
    case Answer::PACK_FAILED:
      // The name's pack failed to load: the error names the built-in and the loader's reason.
      return value_of(aError::mk(gc_, keys::PACK_NOT_LOADED, 0, 0, nullptr, answer.why.c_str()));
    case Answer::NONE:
      break;
  }
  return nullptr;
}

Anyval* BuiltInEnv::value_of_kept(Kept& kept) {
  switch (kept.kind) {
    case Answer::UNIT:
      return value_of(aUnitedValue::mk(gc_, value_of(aUnit::mk(gc_, kept.powers)),
                                       value_of(make_number(gc_, kept.magnitude, 0))));
    case Answer::FUNCTION:
      if (kept.function == nullptr) kept.function = value_of(aFunction::mk(gc_, *kept.info, nullptr));
      return kept.function;
    default:
      return nullptr;
  }
}

Anyval* BuiltInEnv::lookup(const char* name) {
  const int32_t system = unit_system_ != nullptr ? *unit_system_ : 0;
  auto& table = table_->by_name;
  auto at = table.find(std::string_view(name));
  // An answer found under another unit system is asked again; a pack's failure is never kept
  // (its reason is taken at each look-up).
  if (at != table.end() && at->second.unit_system == system) return value_of_kept(at->second);
  // A name of the worksheet that is no built-in, known from its record.
  DepName* record = at == table.end() && names_ != nullptr ? names_->find_name(name) : nullptr;
  if (record != nullptr && record->no_built_in == system + 1) return nullptr;
  Answer answer = find_answer(name);
  if (answer.kind == Answer::PACK_FAILED) return value_of_answer(answer);
  if (answer.kind == Answer::NONE && record != nullptr) {
    record->no_built_in = system + 1;
    return nullptr;
  }
  Kept kept{answer.kind, answer.unit_system, answer.powers, answer.magnitude, answer.info, nullptr};
  if (at != table.end()) {
    if (at->second.kind == Answer::NONE) --table_->unknown;
    at->second = kept;
  } else {
    if (answer.kind == Answer::NONE && table_->unknown >= NAMES_UNKNOWN_KEPT) {
      for (auto e = table.begin(); e != table.end();)
        e = e->second.kind == Answer::NONE ? table.erase(e) : std::next(e);
      table_->unknown = 0;
    }
    const size_t n = std::strlen(name);
    auto* text = static_cast<char*>(gc_alloc_checked(n + 1, gc_));
    std::memcpy(text, name, n + 1);
    at = table.emplace(std::string_view(text, n), kept).first;
  }
  if (answer.kind == Answer::NONE) ++table_->unknown;
  return value_of_kept(at->second);
}

EnvChain* new_env_chain(ItsAllocator* gc, Environment* second, Environment* first) {
  return new_environment<EnvChain>(gc, second, first);
}

Environment* new_positional_env(ItsAllocator* gc, DepManager* manager, Position* position,
                                int32_t mode) {
  return new_position_env(gc, nullptr, manager, position, mode);
}

Environment* new_position_env(ItsAllocator* gc, Environment* behind, DepManager* manager,
                              Position* position, int32_t mode) {
  return new_environment<PositionalEnv>(gc, gc, manager, position, mode, behind);
}

Environment* new_symbolic_env(ItsAllocator* gc) {
  return new_unmangling_env(gc, new_environment<SymbolicEnv>(gc, gc));
}

UnmanglingEnv* new_unmangling_env(ItsAllocator* gc, Environment* inner) {
  return new_environment<UnmanglingEnv>(gc, gc, inner);
}

FontStrippingEnv* new_font_stripping_env(ItsAllocator* gc, Environment* chain) {
  return new_environment<FontStrippingEnv>(gc, chain);
}

FilteringEnv* new_filtering_env(ItsAllocator* gc, Environment* inner, Filter* filter) {
  return new_environment<FilteringEnv>(gc, inner, filter);
}

ObserverEnv* new_observer_env(ItsAllocator* gc, Environment* chain, EnvObserver* observer) {
  return new_environment<ObserverEnv>(gc, chain, observer);
}

BuiltInEnv* new_built_in_env(ItsAllocator* gc, IFunctionManager* manager, ICoreUnits* units,
                             const int32_t* unit_system, DepManager* names) {
  return new_environment<BuiltInEnv>(gc, gc, manager, units, unit_system, names);
}

Environment::RestrictedEnv* new_restricted_env(Environment* inner, ItsAllocator* gc,
                                               const char* const* names) {
  NameTree* allowed = NameTree::make(gc);
  for (; names != nullptr && *names != nullptr; ++names) allowed->insert(*names, nullptr);
  return new_environment<Environment::RestrictedEnv>(gc, allowed, inner);
}
