// The entries of the engine function pack's tables that are not exported through a public
// header: the context first, then one value per argument (the hidden working folder last
// where the row has it), or (context, count, values) for variable arity.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace cengxfn {

// ---- Evaluation and compilation -----------------------------------------------------------
Anyval* dims_like_compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source);
Anyval* make_environment(XfnCallContext* ctx, Anyval* bindings);
Anyval* notify_intermediate(XfnCallContext* ctx, Anyval* component, Anyval* number,
                            Anyval* value);
Anyval* collector_generation(XfnCallContext* ctx, Anyval* ignored);
// The entry of names the current engine no longer offers: "obsolete function".
Anyval* obsolete_function2(XfnCallContext* ctx, Anyval*, Anyval*);
Anyval* obsolete_function3(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*);

// ---- Lambda combinators and function wrapping ---------------------------------------------
Anyval* apply_to_lambdas(XfnCallContext* ctx, Anyval* f, Anyval* g, Anyval* op);
Anyval* compose(XfnCallContext* ctx, Anyval* f, Anyval* g);
Anyval* wrap_function(XfnCallContext* ctx, Anyval* f);
Anyval* wrap_any(XfnCallContext* ctx, Anyval* value, Anyval* g);

// ---- Units and dimensions ----------------------------------------------------------------
Anyval* ValueOf(XfnCallContext* ctx, Anyval* v);
Anyval* ExtractUnits(XfnCallContext* ctx, Anyval* v);
Anyval* ExtractMatrixUnits(XfnCallContext* ctx, Anyval* v);
Anyval* Idd(XfnCallContext* ctx, Anyval* v);
Anyval* units_of(XfnCallContext* ctx, Anyval* v);
Anyval* is_dimless(XfnCallContext* ctx, Anyval* v);
Anyval* dims_like_if(XfnCallContext* ctx, Anyval* condition, Anyval* a, Anyval* b);
Anyval* ensure_not_range(XfnCallContext* ctx, Anyval* v);
Anyval* available(XfnCallContext* ctx, Anyval* v);
Anyval* set_quill_bit(XfnCallContext* ctx, Anyval* v);

// ---- Operators ---------------------------------------------------------------------------
Anyval* mult_entry(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* opholder_mult_entry(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* plus_entry(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* sub_entry(XfnCallContext* ctx, Anyval* a, Anyval* b);
Anyval* power_entry(XfnCallContext* ctx, Anyval* base, Anyval* exponent);
Anyval* better_power_entry(XfnCallContext* ctx, Anyval* base, Anyval* exponent);
Anyval* eval_bool_sequence(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* ts_if(XfnCallContext* ctx, Anyval* condition, Anyval* a, Anyval* b);

// ---- Symbolic optimisation ---------------------------------------------------------------
Anyval* optimize(XfnCallContext* ctx, Anyval* environment, Anyval* expression);
Anyval* is_optimized(XfnCallContext* ctx, Anyval* environment, Anyval* original,
                     Anyval* optimized, Anyval* component);
Anyval* optimize10(XfnCallContext* ctx, Anyval* expression, Anyval* component);
Anyval* dims_like_optimize(XfnCallContext* ctx, Anyval* environment, Anyval* expression);
Anyval* dims_like_is_optimized(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval* fourth);

// ---- Range loops -------------------------------------------------------------------------
// `whole`: the right side as a function of the whole vector of the one range's values, or 0.
Anyval* range_loop(XfnCallContext* ctx, Anyval* targets, Anyval* extras, Anyval* ranges,
                   Anyval* body, Anyval* origin, Anyval* whole);
Anyval* extend_matrix(XfnCallContext* ctx, int32_t count, Anyval** args);

// ---- Differential-equation solve blocks --------------------------------------------------
Anyval* de_solve(XfnCallContext* ctx, Anyval* conditions, Anyval* end, Anyval* count,
                 Anyval* derivatives, Anyval* method);
Anyval* de_interp(XfnCallContext* ctx, Anyval* table, Anyval* fit);

// ---- Data files, waiting and symbolic evaluation -----------------------------------------
Anyval* read_data_file(XfnCallContext* ctx, Anyval* name, Anyval* folder);
Anyval* write_data_file(XfnCallContext* ctx, Anyval* name, Anyval* value, Anyval* folder);
Anyval* append_data_file(XfnCallContext* ctx, Anyval* name, Anyval* value, Anyval* folder);
Anyval* until_entry(XfnCallContext* ctx, Anyval* condition, Anyval* value);
Anyval* until_check(XfnCallContext* ctx, Anyval* value);
Anyval* get_until(XfnCallContext* ctx, Anyval* ignored);
Anyval* sleep_entry(XfnCallContext* ctx, Anyval* seconds);
Anyval* symbolic_eval(XfnCallContext* ctx, Anyval* value);
Anyval* spy(XfnCallContext* ctx, int32_t count, Anyval** args);

}  // namespace cengxfn

// Exported (other deliverables link it): the value at the loop's current step.
Anyval* BogusArraySelect(XfnCallContext* ctx, int32_t count, Anyval** args);
