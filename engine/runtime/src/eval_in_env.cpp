// EvalLambdaInEnv: a function's parameters bound to the same-named variables of an
// environment, the function applied over every combination of range arguments.
#include <string_view>

#include "callback_guard.h"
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
    Cons* values = nullptr;
    Cons* flags = nullptr;
    for (sCons* p = f->_bvs; p != nullptr; p = p->_tl) {
      const char* written = identifier_name(p->_hd);
      if (written == nullptr) continue;
      const int32_t location = as<sIdentifier>(p->_hd)->_error;
      const char* name = written;
      const auto strip = [&](NameMark mark) {
        const char* stripped = strip_mark(gc_, name, mark);
        const bool present = stripped != name;
        name = stripped;
        return present;
      };
      const bool md = strip(NameMark::md);
      const bool re = strip(NameMark::re);
      const bool rf = strip(NameMark::rf);
      const bool range = strip(NameMark::r);
      Anyval* v = environment != nullptr ? environment->lookup(name) : nullptr;
      if (v == nullptr) {
        *out = value_of(aError::mk(gc_, keys::UNDEFINED_VARIABLE, location, 0, nullptr, written));
        return 0;
      }
      if (rf && is_range_value(v)) {
        *out = value_of(aError::mk(gc_, keys::ILLEGAL_CONTEXT, location, 0, nullptr, nullptr));
        return 0;
      }
      if (is_kind(v, Err)) {
        const char* text = as<sError>(v)->description != nullptr
                               ? as<sError>(v)->description->data.val
                               : "";
        // A built-in whose pack could not be loaded: that error, at the name.
        if (std::string_view(text) == keys::PACK_NOT_LOADED) {
          const sString* why = as<sError>(v)->extended_info;
          *out = value_of(aError::mk(gc_, keys::PACK_NOT_LOADED, location, 0, nullptr,
                                     why != nullptr ? why->data.val : nullptr));
          return 0;
        }
        if (re || std::string_view(text) == keys::INTERRUPTED) {
          *out = v;
          return 0;
        }
        if (md) {
          v = value_of(aUnitedValue::mk(gc_, value_of(sIndeterminateUnitZero),
                                        value_of(aMatrix::mk(gc_, 1, 1, nullptr, nullptr))));
        } else {
          const char* unmarked = strip_mark(gc_, name, NameMark::f);
          const bool symbolic = strip_mark(gc_, unmarked, NameMark::s) != unmarked;
          *out = symbolic
                     ? v
                     : value_of(aError::mk(gc_, keys::UNDEFINED_VARIABLE, location, 0, v, written));
          return 0;
        }
      }
      values = Cons::mk(gc_, v, values);
      flags = Cons::mk(gc_, value_of(range ? sComplexOne : sComplexZero), flags);
    }
    values = engine_cons_reverse_copy(gc_, values);
    flags = engine_cons_reverse_copy(gc_, flags);
    LoopFunc applier(*this, value_of(f));
    Anyval* result = map_over_ranges(gc_, flags, values, applier);
    note_matrices(result, environment);
    *out = result;
    return 0;
  });
}
