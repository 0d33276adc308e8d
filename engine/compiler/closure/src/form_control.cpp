// The form compiler's control structure: sequences, branches, loops, the sum and product macros
// and the origin step.
#include <cstring>

#include "closure/form_compiler.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "gcext/gc_containers.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace {

asn* compiled(compile_context& ctx, const sAnyval* form) {
  asn* node = compile_form(ctx, static_cast<Anyval*>(const_cast<sAnyval*>(form)));
  return node != nullptr ? node : zero_literal();
}

asn_operator* op(int index) { return core_operator(index); }

bool is_not_available(const sAnyval* v) {
  if (is_named(v, not_available_STRING)) return true;
  return is_kind(v, eLit) && is_named(as<sEvalLiteral>(v)->_expression, not_available_STRING);
}

void placeholder_check(const sAnyval* form) {
  if (is_named(form, placeholder_STRING))
    raise_compile_error(keys::INCOMPLETE_EXPRESSION, as<sIdentifier>(form)->_error);
}

// The otherwise part; "-not_available" means the block's current result.
asn* otherwise_part(compile_context& ctx, const sAnyval* form) {
  if (is_not_available(form)) {
    ctx.set_jump(true);
    return make_reference(ctx.result_variable(), 0);
  }
  return compiled(ctx, form);
}

asn* single_if(compile_context& ctx, const sAnyval* condition, const sAnyval* value,
               const sAnyval* otherwise, int32_t location) {
  bool jumped = ctx.jump();
  asn* c = compiled(ctx, condition);
  jumped = jumped || ctx.jump();
  asn* o = otherwise_part(ctx, otherwise);
  jumped = jumped || ctx.jump();
  ctx.set_jump(false);
  asn* v = compiled(ctx, value);
  ctx.set_jump(jumped || ctx.jump());
  return arena_new<asn_if>(location, c->value_part(false), v, o);
}

// Loop closing: let R = initial in [loop, X:, final, R].
asn* close_loop(compile_context& loop_ctx, asn* loop, asn* initial, asn* final_statement) {
  if (loop_ctx.has_result_variable()) {
    asn_variable* r = loop_ctx.result_variable();
    // A result carried in from a variable is moved in, so that a block without a value yet
    // passes its not-available marker on.
    if (initial != nullptr && initial->as_variable() != nullptr)
      return make_let(r, not_available_literal(),
                      make_body_of({make_assignment(r, make_apply1(op(CORE_ref), initial)), loop,
                                    loop_ctx.exit_label(), final_statement, r}));
    return make_let(r, initial != nullptr ? initial : not_available_literal(),
                    make_body_of({loop, loop_ctx.exit_label(), final_statement, r}));
  }
  if (final_statement != nullptr) {
    asn_variable* r = loop_ctx.result_variable();
    return make_let(r, loop, make_body_of({final_statement, r}));
  }
  return loop;
}

// What the iterator of a loop accepts: anything iterable, a range, or a range with whole bounds.
enum class Iterated { Any, Range, IndexRange };

// let f = range in let d = unit_of(f) in let g = iterator(value_of(f)[, 1 or 2]) in
// let e = FirstOf(g) in loop, with d and e given.
asn* iteration(asn* range, asn_variable* d, asn_variable* e, asn_variable* g, asn* loop,
               Iterated what) {
  asn_variable* f = make_temporary(0);
  asn* kind = what == Iterated::IndexRange ? make_number(2, 0) : one_literal();
  asn_apply* iterator = what != Iterated::Any
                            ? make_apply2(op(CORE_iterator), make_apply1(op(CORE_value_of), f), kind)
                            : make_apply1(op(CORE_iterator), make_apply1(op(CORE_value_of), f));
  return make_let(
      f, range,
      make_let(d, make_apply1(op(CORE_unit_of), f),
               make_let(g, iterator, make_let(e, make_apply1(op(CORE_FirstOf), g), loop))));
}

// [H:, R := step, C:, e := iterate(H, g)]
asn* loop_body(compile_context& loop_ctx, asn* step, asn_variable* e, asn_variable* g) {
  asn_label* h = loop_ctx.loop_label();
  return make_body_of(
      {h, make_assignment(loop_ctx.result_variable(), step), loop_ctx.continue_label(),
       make_definition(e, make_apply2(op(CORE_iterate), make_label_ref(h), g), true)});
}

asn* reduction(compile_context& ctx, asn* range, asn* function, bool product, int32_t location,
               Iterated what) {
  compile_context loop_ctx(&ctx, CTX_LOOP);
  asn_variable* d = make_temporary(VAR_UNIT);
  asn_variable* e = make_temporary(VAR_PLAIN_VALUE);
  asn_variable* g = make_temporary(0);
  asn* t = make_apply2(op(CORE_uv), d, e);
  asn* term = function->as_lambda() != nullptr
                  ? bind_arguments(function->as_lambda(), make_list(t, nullptr), location)
                  : make_apply(function, make_list(t, nullptr), ctx.vectorize ? 1 : 0, location,
                               ctx.symbolic ? 1 : 0);
  asn_variable* r = loop_ctx.result_variable();
  asn* step = make_apply2(operator_call_node(product ? CORE_mult : CORE_plus), r, term, location);
  asn* loop = close_loop(loop_ctx, loop_body(loop_ctx, step, e, g),
                         product ? one_literal() : zero_literal(), nullptr);
  return iteration(range, d, e, g, loop, what);
}

}  // namespace

asn* compile_sequence(compile_context& ctx, Anyval* value) {
  ts::gc_vector<const sCons*> cells;
  for (const sCons* c = as<sSequence>(value)->_sequence; c != nullptr; c = c->_tl)
    cells.push_back(c);
  if (cells.empty()) return zero_literal();
  // A jump inside the sequence reads the block's result, so the statement before the
  // sequence must store its value too: the flag stays set when any statement set it.
  bool jumped = ctx.jump();
  asn_body* rest = nullptr;
  for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
    const bool store = ctx.jump();  // a later statement jumps
    ctx.set_jump(false);
    asn* node = compiled(ctx, (*it)->_hd);
    jumped = jumped || ctx.jump();
    if (store) node = make_assignment(ctx.result_variable(), node);
    rest = make_body(node, rest);
  }
  ctx.set_jump(jumped);
  return rest;
}

asn* compile_if(compile_context& ctx, Anyval* value) {
  if (is_kind(value, OpCode)) {
    const auto* op_code = as<sOpCode>(value);
    return single_if(ctx, op_code->Params[0], op_code->Params[1], op_code->Params[2],
                     op_code->iparam2);
  }
  const auto* block = as<sIfBlock>(value);
  for (const sCons* c = block->_equations; c != nullptr; c = c->_tl)
    if (!is_kind(c->_hd, APair)) raise_compile_error(keys::BAD_IF, 0);
  const int count = list_length(block->_equations);
  if (count == 0) return compiled(ctx, block->_otherwise);
  // Each equation is the pair (value . condition).
  if (count == 1) {
    const auto* pair = as<sPair>(block->_equations->_hd);
    return single_if(ctx, pair->_second, pair->_first, block->_otherwise, 0);
  }
  // Every equation whose condition holds assigns r and marks h: the last true one wins, and
  // the otherwise runs only when none held, whatever value the held ones had.
  asn_variable* r = make_temporary(VAR_LABEL);
  asn_variable* held = make_temporary(VAR_PLAIN_VALUE);
  bool jumped = ctx.jump();
  asn_body* statements = nullptr;
  asn_body** end = &statements;
  for (const sCons* c = block->_equations; c != nullptr; c = c->_tl) {
    const auto* pair = as<sPair>(c->_hd);
    asn* condition = compiled(ctx, pair->_second);
    jumped = jumped || ctx.jump();
    ctx.set_jump(false);
    asn* v = compiled(ctx, pair->_first);
    jumped = jumped || ctx.jump();
    if (v->as_variable() != nullptr) v = make_apply1(op(CORE_ref), v);  // no shared number cell
    asn* fired = make_body_of({make_assignment(r, v), make_definition(held, one_literal(), true)});
    *end = make_body(arena_new<asn_if>(0, condition->value_part(false), fired, zero_literal()),
                     nullptr);
    end = reinterpret_cast<asn_body**>(&(*end)->tail);
  }
  asn* otherwise = otherwise_part(ctx, block->_otherwise);
  ctx.set_jump(jumped || ctx.jump());
  *end = make_body(arena_new<asn_if>(0, make_reference(held, 0), make_reference(r, 0), otherwise),
                   nullptr);
  return make_let(r, not_available_literal(), make_let(held, zero_literal(), statements));
}

asn* compile_while(compile_context& ctx, Anyval* value) {
  const auto* w = as<sWhile>(value);
  compile_context loop_ctx(&ctx, CTX_LOOP);
  asn* body = compiled(loop_ctx, w->_body);
  asn* test = compiled(ctx, w->_test);
  asn* again = compiled(ctx, w->_test);
  asn_variable* r = loop_ctx.result_variable();
  asn_label* h = loop_ctx.loop_label();
  asn* inner = make_body_of({h, make_assignment(r, body), loop_ctx.continue_label(),
                             make_branch_if(h, again->value_part(false))});
  asn* loop = arena_new<asn_if>(0, test->value_part(false), inner, make_reference(r, 0));
  asn* initial = make_reference(ctx.result_variable(), 0);
  ctx.set_jump(true);
  return close_loop(loop_ctx, loop, initial, nullptr);
}

asn* compile_for(compile_context& ctx, Anyval* value) {
  const auto* f = as<sFor>(value);
  if (!is_kind(f->_variable, Id) || is_named(f->_variable, dotdot_STRING) ||
      is_named(f->_variable, placeholder_STRING))
    raise_compile_error(keys::BAD_ITERATION_VARIABLE, 0);
  asn* target = compiled(ctx, f->_variable);
  asn_variable* v = target->as_variable();
  if (v == nullptr) raise_compile_error(keys::BAD_ITERATION_VARIABLE, 0);
  placeholder_check(f->_range);
  placeholder_check(f->_body);
  compile_context loop_ctx(&ctx, CTX_LOOP);
  asn* body = compiled(loop_ctx, f->_body);
  asn* range = compiled(ctx, f->_range);
  asn_variable* d = make_temporary(VAR_UNIT);
  asn_variable* e = make_temporary(VAR_PLAIN_VALUE);
  asn_variable* g = make_temporary(0);
  asn* body_with_element = substitute_checked(body, make_list(v, nullptr),
                                              make_list(make_apply2(op(CORE_uv), d, e), nullptr));
  asn* loop = close_loop(loop_ctx, loop_body(loop_ctx, body_with_element, e, g), nullptr,
                         make_assignment(make_reference(v, 0), make_apply2(op(CORE_uv), d, e)));
  return iteration(range, d, e, g, loop, Iterated::Any);
}

asn* compile_macro(compile_context& ctx, aFunction* macro, Cons* args, int32_t position) {
  const char* name = macro->data.english_name->data.val;
  const int count = list_length(args);
  auto arg = [&](int k) {
    const sCons* c = args;
    for (int i = 0; i < k; ++i) c = c->_tl;
    return compiled(ctx, c->_hd);
  };
  const bool range_form =
      std::strcmp(name, "-range_sum") == 0 || std::strcmp(name, "-range_product") == 0;
  if (range_form) {
    if (count != 3) raise_compile_error(keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, 0);
    asn* low = arg(0);
    asn* high = arg(1);
    asn* function = arg(2);
    asn* range = make_apply2(operator_call_node(CORE_mkRange), low, high, position);
    return reduction(ctx, range, function, std::strcmp(name, "-range_product") == 0, position,
                     Iterated::IndexRange);
  }
  if (std::strcmp(name, "-sum_op") == 0 || std::strcmp(name, "-prod_op") == 0) {
    if (count != 2) throw keys::INTERNAL_COMPILE_FAILURE;
    asn* range = arg(0);
    asn* function = arg(1);
    return reduction(ctx, range, function, std::strcmp(name, "-prod_op") == 0, position,
                     Iterated::Range);
  }
  if (std::strcmp(name, "-originate") == 0) {
    if (count != 2) raise_compile_error(keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, 0);
    asn* result = arg(0);
    asn* origin = arg(1);
    for (compile_context* c = &ctx; c != nullptr; c = c->outer()) {
      if ((c->kind() == CTX_FUNCTION || c->kind() == CTX_TOP) && c->origin == nullptr) {
        c->origin = origin;
        break;
      }
    }
    return result;
  }
  raise_compile_error(keys::UNKNOWN_MACRO, 0);
}

asn* apply_origin(compile_context& ctx, asn* body) {
  if (ctx.origin == nullptr) return body;
  for (compile_context* c = ctx.outer(); c != nullptr; c = c->outer()) {
    if (c->kind() == CTX_FUNCTION || c->kind() == CTX_TOP) {
      if (c->origin == nullptr) c->origin = ctx.origin;
      break;
    }
  }
  if (asn_variable* v = ctx.origin->as_variable())
    if (ctx.lookup(v->identifier(), false) == nullptr) return body;
  return make_body_of({make_apply1(op(CORE_set_origin), ctx.origin), body});
}
