/* The grammar of the data-flow script language. One parse compiles one statement line (a
   line that opens a block ends with the block's "end"); each production emits its
   instructions into the thread's current module (codegen.h) when it is reduced. */
%{
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
%}

%code requires {
namespace flo2_detail { struct ParseContext; }
}

%code {
#include <string>

#include "codegen.h"
#include "compile_state.h"
#include "flo2/instruction_table.h"
#include "flo2/module.h"
#include "flo2/parser.h"
#include "parse_context.h"
#include "parse_errors.h"
#include "script_scanner.h"

using namespace flo2_detail;

int flo2_lex(int* value, ParseContext* ctx);
void flo2_error(ParseContext* ctx, const char* message);

namespace {
const std::string& T(ParseContext* ctx, int i) { return token_text(*ctx, i); }
std::string unquote(const std::string& s) { return s.size() >= 2 ? s.substr(1, s.size() - 2) : s; }
void fail(ParseContext* ctx) { ctx->result = -1; fail_statement(); }
int intrinsic(int op, int a, int p2 = -1) { const int t = new_temp(); emit(op, t, a, p2); return t; }
}  // namespace
}

%define api.pure full
%define api.prefix {flo2_}
%define api.value.type {int}
%parse-param {flo2_detail::ParseContext* ctx}
%lex-param {flo2_detail::ParseContext* ctx}

%token CR LEXER_PUSH LEXER_POP LOAD_FAILED IDENTIFIER NUMBER IMAGINARY STRING TOO_LONG
%token FUNCTION IN IF ELSE ELSEIF WHILE REPEAT UNTIL END BREAK RETURN FOR DELETE ROWS COLS
%token NELEM NEW REAL COMPLEX VOID STATIC ERROR_KW ISREAL ISCOMPLEX ISZERO INF NAN_KW LIST
%token SHOW DEBUG SAY DOTTRANS DOTMUL DOTDIV DOTPOW ASSIGN_OPT EQ NE LE GE XOR

%left '&' XOR '|'
%left EQ NE
%left '<' LE '>' GE
%left '+' '-'
%left '*' DOTMUL '/' DOTDIV '\\'
%precedence UMINUS
%left '^' DOTPOW
%precedence '~'
%precedence '\'' DOTTRANS
%precedence UPLUS

%start interpreted_statement

%%

interpreted_statement
  : line                      { end_of_line(); ctx->result = 1; YYACCEPT; }
  ;

line
  : line_mark multi_statement line_end  { if ($2) emit(flo2::kOpPrint, $2); }
  | error CR                  { fail(ctx); YYABORT; }
  | error                     { fail(ctx); YYABORT; }
  ;

line_mark
  : %empty                    { line_mark(yychar); $$ = 0; }
  ;

line_end
  : CR                        { $$ = 0; }
  | LEXER_PUSH                { lexer_push(); $$ = 0; }
  | LEXER_POP                 {
      const int r = lexer_pop();
      if (r == 0) { ctx->result = 0; YYACCEPT; }
      if (r < 0) { fail(ctx); YYABORT; }
      $$ = 0;
    }
  ;

statement_end : CR | ';' ;

multi_statement
  : statement                 { $$ = $1; }
  | multi_statement ';' statement  { $$ = $3; }
  ;

statements
  : line_mark statement line_end             { if ($2) emit(flo2::kOpPrint, $2); }
  | line_mark statement ';'
  | statements line_mark statement line_end  { if ($3) emit(flo2::kOpPrint, $3); }
  | statements line_mark statement ';'
  ;

statement
  : %empty                    { $$ = 0; }
  | LOAD_FAILED               { fail(ctx); YYABORT; }
  | RETURN                    {
      const int m = find_open_block(flo2::kFunctionBlock);
      if (m >= 0) emit(flo2::kOpBlockJump, m);
      $$ = 0;
    }
  | BREAK                     {
      const int m = find_open_block(flo2::kLoopBlock);
      if (m >= 0) emit(flo2::kOpBlockJump, m);
      $$ = 0;
    }
  | identifier '=' expr       {
      int p0 = -1, p1, p2;
      const int last = count() - 1;
      const int op = last >= 0 ? current().getInstruction(last, p0, p1, p2) : 0;
      bool retarget = false;
      switch (op) {
        case 1: case 18: case 19: case 22: case 24: case 32: case 35: case 37: case 38:
        case 39: case 41: case 44: case 49: case 53: retarget = is_temp($3) && p0 == $3; break;
        default: break;
      }
      if (retarget) {
        patch(last, 0, $1);
        CModule& m = current();
        for (int i = 0; i < CModule::maxTemp; ++i)
          if (m.getTmpSlot(i) == $3) { m.clearTmpSlot(i); break; }
      } else {
        emit(flo2::kOpAssign, $1, $3);
        release($3);
      }
      $$ = $1;
    }
  | expr                      { $$ = $1; }
  | lhs_indexed_array '=' expr  {
      const int list = compile_state().pending_index;
      emit(flo2::kOpIndexAssign, $1, list, $3);
      release(list);
      release($3);
      $$ = $1;
    }
  | STATIC identifier '=' expr  { emit(flo2::kOpStaticAssign, $2, $4); $$ = $2; }
  | DELETE '(' IDENTIFIER ')' {
      if (const int s = current().findSymbol(T(ctx, $3).c_str())) emit(flo2::kOpDelete, s);
      $$ = 0;
    }
  | SHOW '(' expr ')'         { emit(flo2::kOpPrint, $3); $$ = 0; }
  | DEBUG                     { compile_state().debug = !compile_state().debug; $$ = 0; }
  | LIST                      { emit(flo2::kOpListVars); $$ = 0; }
  | SAY STRING                { emit(flo2::kOpSay, symbol(unquote(T(ctx, $2)))); $$ = 0; }
  | ERROR_KW '(' number ')'   { emit(flo2::kOpUserError, -1, $3); $$ = 0; }
  | ERROR_KW '(' STRING ')'   { emit(flo2::kOpUserError, symbol(unquote(T(ctx, $3))), -1); $$ = 0; }
  | function_definition       { $$ = 0; }
  | if_statement              { $$ = 0; }
  | while_statement           { $$ = 0; }
  | repeat_statement          { $$ = 0; }
  | for_statement             { $$ = 0; }
  ;

expr
  : expr '+' expr             { $$ = binary(flo2::kOpAdd, $1, $3); }
  | expr '-' expr             { $$ = binary(flo2::kOpSub, $1, $3); }
  | expr '*' expr             { $$ = binary(flo2::kOpMul, $1, $3); }
  | expr DOTMUL expr          { $$ = binary(flo2::kOpElemMul, $1, $3); }
  | expr '/' expr             { $$ = binary(flo2::kOpDiv, $1, $3); }
  | expr DOTDIV expr          { $$ = binary(flo2::kOpElemDiv, $1, $3); }
  | expr '\\' expr            { $$ = binary(flo2::kOpLeftDiv, $1, $3); }
  | expr '^' expr             { $$ = binary(flo2::kOpPow, $1, $3); }
  | expr DOTPOW expr          { $$ = binary(flo2::kOpElemPow, $1, $3); }
  | expr EQ expr              { $$ = binary(flo2::kOpEq, $1, $3); }
  | expr NE expr              { $$ = binary(flo2::kOpNe, $1, $3); }
  | expr '<' expr             { $$ = binary(flo2::kOpLt, $1, $3); }
  | expr LE expr              { $$ = binary(flo2::kOpLe, $1, $3); }
  | expr '>' expr             { $$ = binary(flo2::kOpGt, $1, $3); }
  | expr GE expr              { $$ = binary(flo2::kOpGe, $1, $3); }
  | expr '&' expr             { $$ = binary(flo2::kOpAnd, $1, $3); }
  | expr '|' expr             { $$ = binary(flo2::kOpOr, $1, $3); }
  | expr XOR expr             { $$ = binary(flo2::kOpXor, $1, $3); }
  | '~' expr                  { $$ = unary(flo2::kOpNot, $2); }
  | expr '\''                 { $$ = unary(flo2::kOpConjTranspose, $1); }
  | expr DOTTRANS             { $$ = unary(flo2::kOpTranspose, $1); release($1); }
  | '(' expr ')'              { $$ = $2; }
  | operand                   { $$ = $1; }
  | colon_index               { $$ = $1; }
  | intrinsic                 { $$ = $1; }
  | function_call             { $$ = $1; }
  | '-' expr %prec UMINUS     { $$ = unary(flo2::kOpNegate, $2); }
  | '+' expr %prec UPLUS      { $$ = $2; }
  ;

operand : number | identifier | static_array | indexed_array ;

intrinsic
  : ROWS '(' expr ')'         { $$ = intrinsic(flo2::kOpDimensions, $3, 0); }
  | COLS '(' expr ')'         { $$ = intrinsic(flo2::kOpDimensions, $3, 1); }
  | NELEM '(' expr ')'        { $$ = intrinsic(flo2::kOpNumElements, $3, 1); }
  | ISREAL '(' expr ')'       { $$ = intrinsic(flo2::kOpIsReal, $3); }
  | ISCOMPLEX '(' expr ')'    { $$ = intrinsic(flo2::kOpIsComplex, $3); }
  | ISZERO '(' expr ')'       { $$ = intrinsic(flo2::kOpIsZero, $3); }
  | NEW '(' new_primitive ')' { $$ = intrinsic(flo2::kOpNewReal, $3); }
  | NEW '(' new_primitive ',' new_primitive ')'  { $$ = intrinsic(flo2::kOpNewReal, $3, $5); }
  | NEW '(' REAL ',' new_primitive ')'          { $$ = intrinsic(flo2::kOpNewReal, $5); }
  | NEW '(' REAL ',' new_primitive ',' new_primitive ')'  { $$ = intrinsic(flo2::kOpNewReal, $5, $7); }
  | NEW '(' COMPLEX ',' new_primitive ')'       { $$ = intrinsic(flo2::kOpNewComplex, $5); }
  | NEW '(' COMPLEX ',' new_primitive ',' new_primitive ')'  { $$ = intrinsic(flo2::kOpNewComplex, $5, $7); }
  ;

new_primitive : expr ;

colon_index
  : primitive ':' primitive   {
      const int t = new_temp();
      emit(flo2::kOpRangeBegin, t); emit(flo2::kOpRangeStart, t, $1); emit(flo2::kOpRangeEnd, t, $3);
      release($1); release($3);
      $$ = t;
    }
  | primitive ':' primitive ':' primitive  {
      const int t = new_temp();
      emit(flo2::kOpRangeBegin, t); emit(flo2::kOpRangeStart, t, $1);
      emit(flo2::kOpRangeStep, t, $3); emit(flo2::kOpRangeEnd, t, $5);
      release($1); release($3); release($5);
      $$ = t;
    }
  ;

primitive
  : number                    { $$ = $1; }
  | '(' expr ')'              { $$ = $2; }
  | intrinsic                 { $$ = $1; }
  | identifier                { $$ = $1; }
  | indexed_array             { $$ = $1; }
  | '-' primitive             { $$ = unary(flo2::kOpNegate, $2); }
  | '+' primitive             { $$ = $2; }
  ;

static_array : '{' static_array_rows '}'  { $$ = $2; } ;

static_array_rows
  : array_index_list          { $$ = $1; }
  | static_array_rows ';' array_index_list  {
      const int t = new_temp(); emit(flo2::kOpAppendRow, t, $1, $3); release($1); release($3); $$ = t;
    }
  ;

lhs_indexed_array
  : identifier '[' array_index ']'  {
      const int l = new_temp(); emit(flo2::kOpIndexFirst, l, $1, $3);
      compile_state().pending_index = l; $$ = $1;
    }
  | identifier '[' array_index ';' array_index ']'  {
      const int l = new_temp(); emit(flo2::kOpIndexFirst, l, $1, $3); emit(flo2::kOpIndexSecond, l, $1, $5);
      compile_state().pending_index = l; $$ = $1;
    }
  ;

indexed_array
  : identifier '[' array_index ']'  {
      const int l = new_temp(); emit(flo2::kOpIndexFirst, l, $1, $3);
      const int t = new_temp(); emit(flo2::kOpIndexRead, t, $1, l); $$ = t;
    }
  | identifier '[' array_index ';' array_index ']'  {
      const int l = new_temp(); emit(flo2::kOpIndexFirst, l, $1, $3); emit(flo2::kOpIndexSecond, l, $1, $5);
      const int t = new_temp(); emit(flo2::kOpIndexRead, t, $1, l); $$ = t;
    }
  ;

array_index
  : ':'                       { $$ = 0; }
  | array_index_list          { $$ = $1; }
  ;

array_index_list
  : expr                      { $$ = $1; }
  | array_index_list ',' expr {
      const int t = new_temp(); emit(flo2::kOpAppendColumn, t, $1, $3); release($1); release($3); $$ = t;
    }
  ;

identifier : IDENTIFIER       { $$ = identifier(T(ctx, $1)); } ;

number
  : NUMBER                    { $$ = constant(T(ctx, $1)); emit(flo2::kOpReal, $$); }
  | IMAGINARY                 { $$ = constant(T(ctx, $1)); emit(flo2::kOpComplex, $$); }
  | NAN_KW                    { $$ = symbol("$#NAN"); emit(flo2::kOpReal, $$); }
  | INF                       { $$ = symbol("$#INF"); emit(flo2::kOpReal, $$); }
  ;

block_end : line_mark END ;

if_statement
  : if_begin if_condition block_end  {
      patch($1, 1, count()); patch($2, 1, count());
      close_block(flo2::kIfBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  | if_begin if_condition statements block_end  {
      patch($1, 1, count()); patch($2, 1, count());
      close_block(flo2::kIfBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  | if_begin if_condition else_if_statement block_end  {
      patch($1, 1, count()); patch($2, 1, $3 + 1); patch($3, 0, $1);
      close_block(flo2::kIfBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  | if_begin if_condition statements else_if_statement block_end  {
      patch($1, 1, count()); patch($2, 1, $4 + 1); patch($4, 0, $1);
      close_block(flo2::kIfBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  ;

if_begin : IF                 { $$ = open_block(flo2::kIfBlock); ++compile_state().block_depth; } ;

if_condition : expr statement_end  { $$ = emit(flo2::kOpIf, $1, -1); } ;

else_if_statement
  : else_begin                { $$ = $1; }
  | else_begin statements     { $$ = $1; }
  | elseif_mark else_if_condition  { patch($2, 1, count() + 1); $$ = $1; }
  | elseif_mark else_if_condition statements  { patch($2, 1, count() + 1); $$ = $1; }
  | elseif_mark else_if_condition else_if_statement  {
      patch($2, 1, $3 + 1); patch($3, 0, $1); patch_opcode($3, flo2::kOpJump); $$ = $1;
    }
  | elseif_mark else_if_condition statements else_if_statement  {
      patch($2, 1, $4 + 1); patch($4, 0, $1); patch_opcode($4, flo2::kOpJump); $$ = $1;
    }
  ;

else_begin : line_mark ELSE statement_end  { $$ = emit(flo2::kOpBlockJump, -1); } ;

elseif_mark : ELSEIF          { $$ = emit(flo2::kOpBlockJump, -1); } ;

else_if_condition : expr statement_end  { $$ = emit(flo2::kOpIf, $1, -1); } ;

while_statement
  : while_begin while_condition block_end  {
      emit(flo2::kOpJump, $1); patch($2, 1, count()); patch($1, 1, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  | while_begin while_condition statements block_end  {
      emit(flo2::kOpJump, $1); patch($2, 1, count()); patch($1, 1, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  ;

while_begin : WHILE           { $$ = open_block(flo2::kLoopBlock); ++compile_state().block_depth; } ;

while_condition : expr statement_end  { $$ = emit(flo2::kOpIf, $1, -1); } ;

repeat_statement
  : repeat_instruction until_clause  {
      emit(flo2::kOpIf, $2, $1); patch($1, 1, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  | repeat_instruction statements until_clause  {
      emit(flo2::kOpIf, $3, $1); patch($1, 1, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth; emit(flo2::kOpBlockEnd);
    }
  ;

repeat_instruction : REPEAT statement_end  {
      $$ = open_block(flo2::kLoopBlock); ++compile_state().block_depth;
    } ;

until_clause : line_mark UNTIL expr  { $$ = $3; } ;

for_statement
  : for_begin block_end       {
      emit(flo2::kOpJump, $1); patch($1, 1, count()); patch($1 + 2, 2, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth;
    }
  | for_begin statements block_end  {
      emit(flo2::kOpJump, $1); patch($1, 1, count()); patch($1 + 2, 2, count());
      close_block(flo2::kLoopBlock); --compile_state().block_depth;
    }
  ;

for_begin : FOR identifier IN expr statement_end  {
      ++compile_state().block_depth;
      int range = $4;
      if (!is_temp(range)) { range = new_temp(); emit(flo2::kOpAssign, range, $4); }
      const int one = constant("1");
      emit(flo2::kOpReal, one);
      const int k = new_temp();
      emit(flo2::kOpNegate, k, one);
      emit(flo2::kOpDelete, $2);
      $$ = open_block(flo2::kLoopBlock);
      emit(flo2::kOpFor, k);
      emit(flo2::kOpForStep, $2, range);
    } ;

function_definition
  : function_begin '(' function_slot statements block_end  { end_function($3); }
  | function_begin '(' function_slot block_end             { end_function($3); }
  | function_begin '(' function_params function_slot statements block_end  { end_function($4); }
  | function_begin '(' function_params function_slot block_end  { end_function($4); }
  ;

function_begin : FUNCTION IDENTIFIER  { $$ = begin_function(T(ctx, $2)); } ;

function_slot : ')' statement_end  {
      $$ = open_block(flo2::kFunctionBlock); current().setReturnSlot($$);
    } ;

function_params
  : fixed_params
  | optional_params
  | fixed_params ',' optional_params
  ;

fixed_params
  : IDENTIFIER                { add_formal(symbol(T(ctx, $1)), -1); }
  | '\'' IDENTIFIER '\''      { add_formal(symbol("_" + T(ctx, $2)), kFunctionNameKind); }
  | fixed_params ',' '\'' IDENTIFIER '\''  { add_formal(symbol("_" + T(ctx, $4)), kFunctionNameKind); }
  | fixed_params ',' IDENTIFIER  { add_formal(symbol(T(ctx, $3)), -1); }
  ;

optional_params
  : IDENTIFIER ASSIGN_OPT optional_expr  {
      const int p = symbol(T(ctx, $1)); emit(flo2::kOpOptional, p, $3); add_formal(p, $3); release($3);
    }
  | optional_params ',' IDENTIFIER ASSIGN_OPT optional_expr  {
      const int p = symbol(T(ctx, $3)); emit(flo2::kOpOptional, p, $5); add_formal(p, $5); release($5);
    }
  ;

optional_expr
  : number                    { $$ = $1; }
  | '-' number                { $$ = unary(flo2::kOpNegate, $2); }
  | '+' number                { $$ = $2; }
  | colon_index               { $$ = $1; }
  | static_array              { $$ = $1; }
  ;

function_call
  : IDENTIFIER call_open function_parameter_list call_close  {
      const int s = symbol("_" + T(ctx, $1));
      emit(flo2::kOpCall, s); emit(flo2::kOpEndFunc, s); emit(flo2::kOpPopFrame);
      const int t = new_temp(); emit(flo2::kOpAssign, t, s); $$ = t;
    }
  | IDENTIFIER call_open call_close  {
      const int s = symbol("_" + T(ctx, $1));
      emit(flo2::kOpCall, s); emit(flo2::kOpEndFunc, s); emit(flo2::kOpPopFrame);
      const int t = new_temp(); emit(flo2::kOpAssign, t, s); $$ = t;
    }
  ;

call_open : '('               { emit(flo2::kOpPushFrame); } ;
call_close : ')' ;

function_parameter_list
  : expr                      { emit(flo2::kOpParam, $1, -1); }
  | '\'' IDENTIFIER '\''      { emit(flo2::kOpParam, symbol("_" + T(ctx, $2)), kFunctionNameKind); }
  | identifier ASSIGN_OPT expr  { emit(flo2::kOpParam, $3, $1); }
  | function_parameter_list ',' '\'' IDENTIFIER '\''  {
      emit(flo2::kOpParam, symbol("_" + T(ctx, $4)), kFunctionNameKind);
    }
  | function_parameter_list ',' expr  { emit(flo2::kOpParam, $3, -1); }
  | function_parameter_list ',' identifier ASSIGN_OPT expr  { emit(flo2::kOpParam, $5, $3); }
  ;

%%

int flo2_lex(int* value, ParseContext* ctx) {
  std::string text;
  const int token = ctx->parser->scanner().lex(*ctx, text);
  if (!text.empty()) {
    ctx->texts.push_back(std::move(text));
    *value = static_cast<int>(ctx->texts.size()) - 1;
  } else {
    *value = 0;
  }
  return token;
}

void flo2_error(ParseContext* ctx, const char* message) {
  const std::string text = message ? message : "syntax error";
  if (text == "memory exhausted") {
    report_error("parser stack overflow", nullptr);
    return;
  }
  if (!ctx->lexer_error.empty()) {
    report_error(ctx->lexer_error, nullptr);
    ctx->lexer_error.clear();
    return;
  }
  const std::string buffer = ctx->parser->scanner().consumed();
  report_error(text, &buffer);
}
