/* The kernel's one-line output notation, read into engine values. */
%require "3.2"
%define api.pure full
%define api.prefix {ts_kernel_output_}
%define api.value.type {symbridge::OutputSemantic}
%param {symbridge::OutputParse& state}
%expect 0

%code requires {
#include "kernel_output_parse.h"
}

%code {
#include <gc/gc.h>

#include <new>

#include "valuehelpers/debug_output.h"

// Grown parser stacks are uncollectable collector blocks, so the values on them stay alive.
#define YYSTACK_USE_ALLOCA 0
#define YYMALLOC(size) GC_MALLOC_UNCOLLECTABLE(size)
#define YYFREE(block) GC_FREE(block)
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

// A builder that fails inside the scanner reports a lexical error, which ends the parse.
static int ts_kernel_output_lex(symbridge::OutputSemantic* lval, symbridge::OutputParse& state) {
  try {
    return symbridge::next_output_token(lval, state);
  } catch (const char* key) {
    state.error_key = key;
  } catch (const std::bad_alloc&) {
    state.error_key = "CouldNotParse";
  }
  return TS_KERNEL_OUTPUT_error;
}

static void ts_kernel_output_error(symbridge::OutputParse&, const char* message) {
  const bool overflow = std::string_view(message).find("exhausted") != std::string_view::npos;
  debug_output() << (overflow ? "parser stack overflow" : "parse error") << '\n';
}

// A builder that refuses the shape ends the parse with its message key.
#define BUILD(target, expr)                        \
  do {                                             \
    try {                                          \
      target = (expr);                             \
    } catch (const char* key) {                    \
      state.error_key = key;                       \
      YYABORT;                                     \
    } catch (const std::bad_alloc&) {              \
      state.error_key = "CouldNotParse";           \
      YYABORT;                                     \
    }                                              \
  } while (0)

#define V state.values
}

%token <value> NUMBER
%token IMAGINARY_UNIT
%token <value> NAME
%token MATRIX VECTOR ASSIGN DOTDOT COMPOSE_POWER ARROW
%token <value> LESS GREATER LESS_EQUAL GREATER_EQUAL
%token PROC OPTIONS END

%type <value> call procedure applied_operator item set list matrix vector indexed
%type <value> relation_operator relation sum difference product quotient signed power
%type <value> factorial primary range equation
%type <chain> item_list item_sequence divisors options

%start answer

%%

answer:
    NAME ASSIGN item            { state.result = $3; }
  | call ASSIGN item            { state.result = $3; }
  | item                        { state.result = $1; }
  | item_sequence               { Anyval* a; BUILD(a, V.application($1)); BUILD(state.result, V.vector(a)); }
  ;

call:
    NAME '(' item_list ')'      { BUILD($$, V.application(V.cons($1, $3))); }
  ;

procedure:
    PROC '(' item_list ')' options item END   { BUILD($$, V.procedure($3, $6)); }
  ;

options:
    OPTIONS item_list ';'       { $$ = $2; }
  | %empty                      { $$ = nullptr; }
  ;

applied_operator:
    COMPOSE_POWER '(' NAME ',' NUMBER ')' '(' NAME ')' '(' sum ')'
                                { BUILD($$, V.repeated_derivative($3, $5, $8, $11)); }
  | call '(' sum ')'            { BUILD($$, V.first_derivative_at($1, $3)); }
  | NAME list '(' NAME ')' '(' item_list ')'
                                { BUILD($$, V.partial_derivative($1, $2, $4, $7)); }
  ;

item_list:
    item ',' item_list          { BUILD($$, V.cons($1, $3)); }
  | item                        { BUILD($$, V.cons($1, nullptr)); }
  | ',' item_list               { BUILD($$, V.cons(nullptr, $2)); }
  | %empty                      { $$ = nullptr; }
  ;

item:
    set | list | relation | equation
  ;

item_sequence:
    item ',' item_sequence      { BUILD($$, V.cons($1, $3)); }
  | item ',' item               { BUILD($$, V.cons($1, V.cons($3, nullptr))); }
  ;

set:
    '{' item_list '}'           { BUILD($$, V.application($2)); }
  ;

list:
    '[' item_list ']'           { BUILD($$, V.application($2)); }
  ;

matrix:
    MATRIX '(' list ')'         { BUILD($$, V.matrix($3)); }
  ;

vector:
    VECTOR '(' list ')'         { BUILD($$, V.vector($3)); }
  ;

indexed:
    NAME list                   { BUILD($$, V.apply("-SUBSCRIPT", $1, $2)); }
  | call list                   { BUILD($$, V.apply("-SUBSCRIPT", $1, $2)); }
  | matrix list                 { BUILD($$, V.apply("-SUBSCRIPT", $1, $2)); }
  ;

relation_operator:
    LESS | GREATER | LESS_EQUAL | GREATER_EQUAL
  ;

relation:
    sum relation_operator sum   { BUILD($$, V.application(V.cons($2, V.cons($1, V.cons($3, nullptr))))); }
  | sum
  ;

sum:
    sum '+' difference          { BUILD($$, V.apply("-plus", $1, $3)); }
  | difference
  ;

difference:
    difference '-' product      { BUILD($$, V.apply("-sub", $1, $3)); }
  | product
  ;

product:
    product '*' quotient        { BUILD($$, V.apply("-mult", $1, $3)); }
  | quotient
  ;

quotient:
    signed '/' divisors         { BUILD($$, V.apply("-div", $1, V.divisor_product($3))); }
  | signed
  ;

divisors:
    signed '/' divisors         { BUILD($$, V.cons($1, $3)); }
  | signed                      { BUILD($$, V.cons($1, nullptr)); }
  ;

signed:
    '-' power                   { BUILD($$, V.apply("-NEG", $2)); }
  | power
  ;

power:
    power '^' factorial         { BUILD($$, V.apply("-POWER", $1, $3)); }
  | factorial
  ;

factorial:
    primary '!'                 { BUILD($$, V.apply("-FACTORIAL", $1)); }
  | primary
  ;

primary:
    NUMBER
  | IMAGINARY_UNIT              { BUILD($$, V.imaginary_unit()); }
  | NAME
  | '(' sum ')'                 { $$ = $2; }
  | call | procedure | applied_operator | matrix | vector | indexed
  ;

range:
    sum DOTDOT sum              { BUILD($$, V.range($1, $3)); }
  ;

equation:
    sum '=' sum                 { BUILD($$, V.equation($1, $3)); }
  | sum '=' range               { BUILD($$, V.equation($1, $3)); }
  ;

%%

namespace symbridge {

int parse_kernel_output(OutputParse& state) { return ts_kernel_output_parse(state); }

}  // namespace symbridge
