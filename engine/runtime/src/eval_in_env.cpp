// EvalLambdaInEnv: a function's parameters bound to the same-named variables of an
// environment (or to the variables of the names a run gives them), the function applied over
// every combination of range arguments.
#include <algorithm>
#include <string_view>

#include "callback_guard.h"
#include "compiler/action.h"
#include "compiler/name_marks.h"
#include "runtime/range_mapping.h"
#include "valuehelpers/engine_values.h"
#include "values/message_keys.h"

namespace {

// Applies the function to one list of argument values with the plain apply.
class LoopFunc final : public RangeApplier {
 public:
  LoopFunc(Execute& e, Anyval* f) : e_(e), f_(f) {}
  Anyval* apply_to(Cons* arguments) override {
    ExecuteState saved(e_);
    int32_t n = 0;
    Execute::Word* argv = e_.push_list(arguments, &n);
    try {
      return e_.apply(f_, argv, n);
    } catch (const tsCondition& c) {
      return c.value;
    }
  }

 private:
  Execute& e_;
  Anyval* f_;
};

// Raises the share count of every matrix of a result and asks the environment for ORIGIN once
// per matrix, so that the evaluation depends on the array origin.
void note_matrices(Anyval* v, Environment* environment) {
  v = united_value_of(v);
  if (is_kind(v, Mat)) {
    ++as<sMatrix>(v)->_copy_on_write_info;
    if (environment != nullptr) environment->lookup("ORIGIN");
  } else if (is_kind(v, List)) {
    for (sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
      Anyval* element = united_value_of(static_cast<Anyval*>(c->_hd));
      if (is_kind(element, Mat)) note_matrices(element, environment);
    }
  }
}

bool is_range_value(const sAnyval* v) {
  return is_kind(v, Rng) || (is_kind(v, UnitedValue) && is_kind(as<sPair>(v)->_first, Rng));
}

}  // namespace

HRESULT Execute::EvalLambdaInEnv(sLambda* f, sAnyval* env, sAnyval** out) {
  return guarded(*this, out, [&]() -> HRESULT {
    Environment* environment = environment_of(environment_argument(static_cast<Anyval*>(env)));
    if (is_kind(env, tEnv)) environment = behind_table(environment, false);
    *out = bind_and_apply(f, environment, nullptr);
    return 0;
  });
}

HRESULT Execute::EvalLambdaNamed(sLambda* f, Environment* environment,
                                 const ParameterNames* names, sAnyval** out) {
  return guarded(*this, out, [&]() -> HRESULT {
    *out = bind_and_apply(f, environment, names);
    return 0;
  });
}

Anyval* Execute::bind_and_apply(sLambda* f, Environment* environment,
                                const ParameterNames* names) {
  ExecuteState saved(*this);
  // The parameters' values, in their order, on the value stack (where the collector sees them).
  int32_t count = 0;
  for (sCons* p = f->_bvs; p != nullptr; p = p->_tl)
    if (identifier_name(p->_hd) != nullptr) ++count;
  make_room(static_cast<size_t>(count));
  sp_ -= count;
  Word* values = sp_ + 1;
  std::fill(values, values + count, nullptr);
  bool ranges = false;
  int32_t k = 0;
  for (sCons* p = f->_bvs; p != nullptr; p = p->_tl) {
    if (identifier_name(p->_hd) == nullptr) continue;
    ParameterNames::Buffer buffer;
    const char* written = names != nullptr ? names->name(gc_, p->_hd, buffer)
                                           : identifier_name(p->_hd);
    const int32_t location =
        names != nullptr ? names->location(p->_hd) : as<sIdentifier>(p->_hd)->_error;
    // The marks come off in this order, each when the name then ends with it.
    std::string_view rest = written;
    const auto strip = [&](NameMark mark) {
      const size_t n = unmarked_length(rest, mark);
      const bool present = n != rest.size();
      rest = rest.substr(0, n);
      return present;
    };
    const bool md = strip(NameMark::md);
    const bool re = strip(NameMark::re);
    const bool rf = strip(NameMark::rf);
    strip(NameMark::r);
    const UnmarkedName name(gc_, written, {NameMark::md, NameMark::re, NameMark::rf, NameMark::r});
    Anyval* v = environment != nullptr ? environment->lookup(name.text()) : nullptr;
    if (v == nullptr)
      return value_of(aError::mk(gc_, keys::UNDEFINED_VARIABLE, location, 0, nullptr, written));
    if (rf && is_range_value(v))
      return value_of(aError::mk(gc_, keys::ILLEGAL_CONTEXT, location, 0, nullptr, nullptr));
    if (is_kind(v, Err)) {
      const char* text = as<sError>(v)->description != nullptr
                             ? as<sError>(v)->description->data.val
                             : "";
      // A built-in whose pack could not be loaded: that error, at the name.
      if (std::string_view(text) == keys::PACK_NOT_LOADED) {
        const sString* why = as<sError>(v)->extended_info;
        return value_of(aError::mk(gc_, keys::PACK_NOT_LOADED, location, 0, nullptr,
                                   why != nullptr ? why->data.val : nullptr));
      }
      if (re || std::string_view(text) == keys::INTERRUPTED) return v;
      if (!md) {
        std::string_view unmarked = rest.substr(0, unmarked_length(rest, NameMark::f));
        const bool symbolic = unmarked_length(unmarked, NameMark::s) != unmarked.size();
        return symbolic
                   ? v
                   : value_of(aError::mk(gc_, keys::UNDEFINED_VARIABLE, location, 0, v, written));
      }
      v = value_of(aUnitedValue::mk(gc_, value_of(sIndeterminateUnitZero),
                                    value_of(aMatrix::mk(gc_, 1, 1, nullptr, nullptr))));
    }
    values[k++] = v;
    ranges = ranges || is_range_value(v);
  }
  Anyval* result = nullptr;
  if (!ranges) {
    // Without a range there is one application, to the values as they are.
    try {
      ExecuteState applying(*this);
      try {
        result = apply(value_of(f), values, count);
      } catch (const tsCondition& c) {
        result = c.value;
      }
    } catch (const char* key) {
      result = value_of(aError::mk(gc_, key, 0, 0, nullptr, nullptr));
    }
  } else {
    // Over every combination of the range values; a parameter marked "-r-" maps too.
    Cons* arguments = nullptr;
    Cons* flags = nullptr;
    k = 0;
    for (sCons* p = f->_bvs; p != nullptr; p = p->_tl) {
      if (identifier_name(p->_hd) == nullptr) continue;
      ParameterNames::Buffer buffer;
      std::string_view rest = names != nullptr ? names->name(gc_, p->_hd, buffer)
                                               : identifier_name(p->_hd);
      for (NameMark mark : {NameMark::md, NameMark::re, NameMark::rf})
        rest = rest.substr(0, unmarked_length(rest, mark));
      const bool range = unmarked_length(rest, NameMark::r) != rest.size();
      arguments = Cons::mk(gc_, values[k++], arguments);
      flags = Cons::mk(gc_, value_of(range ? sComplexOne : sComplexZero), flags);
    }
    arguments = engine_cons_reverse_copy(gc_, arguments);
    flags = engine_cons_reverse_copy(gc_, flags);
    LoopFunc applier(*this, value_of(f));
    result = map_over_ranges(gc_, flags, arguments, applier);
  }
  note_matrices(result, environment);
  return result;
}
