// Requests applied to entries, catching up in reading order, and the compilation and
// evaluation of one entry with its events.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "deferred_requests.h"
#include "gcext/gc_containers.h"
#include "legacy/core_compute_eng.h"
#include "legacy/dependants.h"
#include "legacy/global_flags.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

constexpr int32_t REQUEST_PLACEHOLDER = 1;
constexpr int32_t REQUEST_EVAL = 2;
constexpr int32_t REQUEST_DEFINE = 3;
constexpr int32_t REQUEST_UNIT_MODIFY = 4;

constexpr int32_t STALE_AND_RECOMPILE = NEEDS_COMPILE | VALUE_STALE | UNIT_STALE;

// True when the entry read, at its last compilation, another entry than `changed` defining
// `name`.
bool reads_name(const sGlobal* g, const char* name, const sGlobalList* changed) {
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl) {
    if (static_cast<const void*>(c->_hd) == changed) continue;
    if (defines(as<sGlobalList>(c->_hd)->_global, name)) return true;
  }
  return false;
}

// Every name a definition entry defines (none for other entries).
// Names in scanned storage: they live in identifier records the collector owns.
ts::gc_vector<const char*> names_defined_by(const sGlobal* g) {
  if (const char* single = defined_name(g)) return {single};
  ts::gc_vector<const char*> names;
  for (const sCons* c = defined_names(g); c != nullptr; c = c->_tl) names.push_back(identifier_name(c->_hd));
  return names;
}


bool is_error(const Anyval* v) { return is_kind(v, Err); }

// The first unresolved name's location (names are kept newest first).
int32_t first_unresolved_location(const sGlobal* g) {
  const sCons* c = g->_unresolved;
  if (c == nullptr) return 0;
  while (c->_tl != nullptr) c = c->_tl;
  return is_kind(c->_hd, Id) ? as<sIdentifier>(c->_hd)->_error : 0;
}

}  // namespace

void CCoreComputeEng::apply_request(GlobalList* entry, sceComputeRequest* request) {
  if (request == nullptr) return;
  sGlobal* g = entry->_global;
  const int32_t kind = request->_compute_request_type;
  auto invalidate = [&] {
    mark_dependants(entry, STALE_AND_RECOMPILE);
    for_each_dependant(entry, [this](GlobalList* d) { Fire_NotifyChanged(handle_of(d), REQUEST_OUT_OF_DATE); });
    unlink_dependencies(entry);
  };
  switch (kind) {
    case REQUEST_DEFINE: {
      const sDefn* defn = request->_defn;
      if (defn == nullptr) return;
      // The new source is made first: memory failing on the way leaves the entry as it was.
      Anyval* head = value_of(aIdentifier::mk(allocator_, request->_should_optimize ? "-OPT_DEFINE" : "-DEFINE"));
      Anyval* source = value_of(aList::mk(
          allocator_,
          Cons::mk(allocator_, head,
                   Cons::mk(allocator_, static_cast<Anyval*>(defn->_lhs),
                            Cons::mk(allocator_, static_cast<Anyval*>(defn->_source_value), nullptr))),
          0));
      invalidate();
      g->_type = GLOBAL_DEFINE;
      g->_flags |= NEEDS_COMPILE | VALUE_STALE;
      g->_source_value = source;
      // Entries that may now read this definition compile again: the later ones with
      // unresolved names or reading an earlier definition of the same name (an entry sees only
      // the definitions above it).
      const ts::gc_vector<const char*> names = names_defined_by(g);
      const auto reads_any = [&](const sGlobal* lg) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return reads_name(lg, n, entry); });
      };
      for (sGlobalList* other = entry->_next; other != nullptr; other = other->_next) {
        sGlobal* lg = other->_global;
        if (lg->_unresolved == nullptr && !reads_any(lg)) continue;
        GlobalList* later_entry = static_cast<GlobalList*>(other);
        lg->_flags |= STALE_AND_RECOMPILE;
        mark_dependants(later_entry, STALE_AND_RECOMPILE);
        Fire_NotifyChanged(handle_of(later_entry), REQUEST_OUT_OF_DATE);
      }
      break;
    }
    case REQUEST_EVAL:
      if (request->_anyval == nullptr) return;
      invalidate();
      if (g->_type != GLOBAL_EVAL) g->_flags |= UNIT_NEEDS_COMPILE | UNIT_STALE;
      g->_type = GLOBAL_EVAL;
      g->_flags |= NEEDS_COMPILE | VALUE_STALE;
      g->_source_value = request->_anyval;
      break;
    case REQUEST_UNIT_MODIFY:
      g->_source_units_value = request->_unit_value;
      if (g->_type == GLOBAL_EVAL) g->_flags |= UNIT_NEEDS_COMPILE | UNIT_STALE;
      break;
    case REQUEST_PLACEHOLDER:
      make_placeholder(entry);
      break;
    default: break;
  }
}

void CCoreComputeEng::make_placeholder(GlobalList* entry) {
  sGlobal* g = entry->_global;
  mark_dependants(entry, STALE_AND_RECOMPILE);
  g->_flags |= NEEDS_COMPILE | VALUE_STALE;
  g->_compiled_value = nullptr;
  for_each_dependant(entry, [this](GlobalList* d) { Fire_NotifyChanged(handle_of(d), REQUEST_OUT_OF_DATE); });
  unlink_dependencies(entry);
  g->_type = GLOBAL_PLACEHOLDER;
  g->_source_value = nullptr;
  g->_computed_value = nullptr;
}

RunSettings CCoreComputeEng::run_settings() {
  RunSettings s;
  s.gc = allocator_;
  s.tol = tol_;
  s.ctol = ctol_;
  s.origin = origin_;
  s.precision = precision_;
  s.column_width = column_width_;
  s.seed = &working_seed_;
  s.exact_equality = exact_equality_;
  s.unit_system = unit_system_;
  s.interruption = interruption_.query() != nullptr ? &interruption_ : nullptr;
  s.compiler = compiler_;
  s.symbolic = symbolic_;
  return s;
}

void CCoreComputeEng::catch_up(GlobalList* entry) {
  for (GlobalList* e = list_.first; e != nullptr && e != entry; e = static_cast<GlobalList*>(e->_next)) {
    const sGlobal* g = e->_global;
    if (g->_type == GLOBAL_DEFINE && (g->_flags & (NEEDS_COMPILE | VALUE_STALE)) != 0) evaluate_entry(e);
  }
  processed_ = entry != nullptr ? static_cast<GlobalList*>(entry->_prev) : list_.last;
  if (entry != nullptr) evaluate_entry(entry);
}

void CCoreComputeEng::compile_entry(GlobalList* entry) {
  sGlobal* g = entry->_global;
  if ((g->_flags & (NEEDS_COMPILE | UNIT_NEEDS_COMPILE)) == 0) return;
  g->_flags &= ~IN_ERROR;
  if (g->_type == GLOBAL_PLACEHOLDER) {
    g->_flags &= ~NEEDS_COMPILE;
    return;
  }
  if (compiler_ == nullptr) {
    g->_compiled_value = value_of(aPair::mk(allocator_, value_of(mkError(allocator_, keys::INTERNAL_COMPILE_FAILURE, 0, 0)), nullptr));
    g->_flags &= ~NEEDS_COMPILE;
  } else {
    raise_busy();
    // An optimised definition compiles as its rewriting; its source stays as it was.
    sAnyval* kept = g->_source_value;
    try {
      if (Anyval* rewritten = g->_type == GLOBAL_DEFINE ? optimized_source(entry) : nullptr) g->_source_value = rewritten;
      sAnyval* input = value_of(entry);
      sAnyval* compiled = nullptr;
      if (FAILED(compiler_->Eval(nullptr, 1, &input, &compiled)))
        g->_compiled_value = value_of(aPair::mk(allocator_, value_of(mkError(allocator_, keys::INTERNAL_COMPILE_FAILURE, 0, 0)), nullptr));
    } catch (...) {
      g->_source_value = kept;
      lower_busy_quietly();
      throw;
    }
    g->_source_value = kept;
    lower_busy_quietly();
  }
  g->_flags |= VALUE_STALE;
}

void CCoreComputeEng::check_origin(GlobalList* entry) {
  sGlobal* g = entry->_global;
  const Anyval* v = static_cast<Anyval*>(g->_computed_value);
  bool whole = false;
  if (is_kind(v, Num)) {
    const scalar_val z = as<sComplex>(v)->data;
    const double n = std::nearbyint(z.rp);
    whole = std::fabs(z.ip) < 1e-10 && std::fabs(z.rp - n) <= 1e-10 && std::fabs(n) <= 16000000;
  }
  if (!whole) {
    g->_computed_value = value_of(mkError(allocator_, keys::ILLEGAL_ORIGIN, 0, 0));
    return;
  }
  for (sGlobalList* later = entry->_next; later != nullptr; later = later->_next)
    Fire_NotifyChanged(handle_of(later), REQUEST_OUT_OF_DATE);
}

void CCoreComputeEng::evaluate_display_unit(sGlobal* g) {
  g->_unit_computed_value = nullptr;
  if (!is_kind(g->_compiled_units_value, APair)) return;
  const sPair* parts = as<sPair>(g->_compiled_units_value);
  Anyval* magnitude = evaluate_run(run_settings(), static_cast<Anyval*>(parts->_first));
  Anyval* unit = is_error(magnitude) || parts->_second == nullptr
                     ? nullptr
                     : evaluate_run(run_settings(), static_cast<Anyval*>(parts->_second));
  if (is_error(magnitude) || is_error(unit)) {
    g->_unit_computed_value = is_error(magnitude) ? magnitude : unit;
    return;
  }
  g->_unit_computed_value = value_of(aPair::mk(allocator_, magnitude, unit != nullptr ? unit : value_of(sUnitZero)));
}

void CCoreComputeEng::evaluate_entry(GlobalList* entry) {
  sGlobal* g = entry->_global;
  if ((g->_flags & INTERRUPTED) != 0) {
    run_stored_requests();
    return;
  }
  raise_busy();
  try {
    compute_entry(entry);
  } catch (const std::bad_alloc&) {
    // Memory ran short: the entry answers so, and it and its dependants are calculated again
    // when next asked.
    g->_computed_value = value_of(sError_OutOfMemory);
    g->_flags |= IN_ERROR | NEEDS_COMPILE | VALUE_STALE;
    mark_dependants(entry, STALE_AND_RECOMPILE);
    try {
      Fire_NotifyError(handle_of(entry), g->_computed_value);
    } catch (const std::bad_alloc&) {
      // The client learns it from the entry's value.
    }
  }
  if (collector_ != nullptr) collector_->CollectIfNeeded();
  lower_busy();
}

void CCoreComputeEng::compute_entry(GlobalList* entry) {
  sGlobal* g = entry->_global;
  const int32_t handle = handle_of(entry);
  const bool display_stale = (g->_flags & (UNIT_STALE | UNIT_NEEDS_COMPILE)) != 0;
  compile_entry(entry);
  g->_flags &= ~(UNIT_STALE | UNIT_NEEDS_COMPILE);
  bool computed = false;
  if ((g->_flags & VALUE_STALE) != 0 && (g->_type == GLOBAL_DEFINE || g->_type == GLOBAL_EVAL)) {
    const bool paired = is_kind(g->_compiled_value, APair);
    Anyval* compiled = paired ? static_cast<Anyval*>(as<sPair>(g->_compiled_value)->_first) : nullptr;
    Anyval* unit_part = paired ? static_cast<Anyval*>(as<sPair>(g->_compiled_value)->_second) : nullptr;
    Fire_NotifyChanged(handle, REQUEST_EVALUATING);
    Anyval* result = nullptr;
    Anyval* unit = nullptr;
    bool stopped = false;
    const bool function = g->_type == GLOBAL_DEFINE && is_kind(compiled, Lam);
    if (function) {
      // A function definition is not run; with names that nothing defines it is an error. Its
      // unit is the unit rule its calls apply.
      result = compiled;
      if (g->_unresolved != nullptr)
        result = value_of(mkError(allocator_, keys::UNDEFINED_VARIABLE, 0, first_unresolved_location(g)));
      else if (unit_part != nullptr)
        unit = evaluate_run(run_settings(), unit_part);
      if (is_error(unit)) result = unit;
    } else {
      Fire_ContinuingAction(handle, 1);
      const bool outer_stopped = interruption_.stopped();
      interruption_.set_stopped(false);
      // The unit part runs first: a unit error is the entry's error and the value is not run.
      if (unit_part != nullptr && !is_error(compiled)) unit = evaluate_run(run_settings(), unit_part);
      result = is_error(unit) ? unit : evaluate_run(run_settings(), compiled);
      stopped = interruption_.stopped();
      interruption_.set_stopped(outer_stopped || stopped);
      Fire_ContinuingAction(handle, 0);
    }
    Fire_NotifyChanged(handle, REQUEST_OUT_OF_DATE);
    // Stopped by the user: the error it stopped at is its value, told once as an interruption;
    // a program's own error in the same words is an error like any other.
    if (stopped && is_error(result)) {
      purge_engine_requests(this);
      g->_flags |= INTERRUPTED;
    }
    if (is_kind(result, Mat)) as<sMatrix>(result)->_flags |= MATRIX_SHARED;
    g->_computed_value = result;
    set_computed_unit(allocator_, g, is_error(result) ? nullptr : unit);
    mark_dependants(entry, VALUE_STALE);
    g->_flags &= ~(VALUE_STALE | IN_ERROR);
    computed = true;
    if (is_error(result) && g->_type == GLOBAL_DEFINE) {
      mark_dependants(entry, STALE_AND_RECOMPILE);
      for_each_dependant(entry, [this](GlobalList* d) { Fire_NotifyChanged(handle_of(d), REQUEST_OUT_OF_DATE); });
      unlink_dependencies(entry);
    }
  }
  if ((computed || display_stale) && g->_type == GLOBAL_EVAL) evaluate_display_unit(g);
  if (computed) {
    Anyval* value = static_cast<Anyval*>(g->_computed_value);
    if (is_error(value)) {
      g->_flags |= IN_ERROR;
      Fire_NotifyError(handle, value);
    } else {
      const char* name = defined_name(g);
      if (name != nullptr && std::strcmp(name, "ORIGIN") == 0) check_origin(entry);
      if (is_error(static_cast<Anyval*>(g->_computed_value))) {
        g->_flags |= IN_ERROR;
        mark_dependants(entry, STALE_AND_RECOMPILE);
        Fire_NotifyError(handle, g->_computed_value);
      } else {
        Fire_NotifyChanged(handle, REQUEST_VALUE_READY);
      }
    }
  }
}

}  // namespace legacy
