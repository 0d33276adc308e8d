// Engine value records: the kind codes and the plain records every deliverable exchanges.
//
// Records cross module boundaries by pointer, unchanged: field order and widths are the
// contract. Pointers are native width; 32-bit integer fields stay int32_t.
#pragma once

#include <cstddef>
#include <cstdint>

struct IUnknown;

// Kind code of a value record (first word of every tagged record).
enum BaseType : int32_t {
  AUnknown = -1,
#define TS_KIND(name, code) name = code,
#define TS_FORM(name, code, routine) name = code,
#include "values/kinds.def"
#undef TS_FORM
#undef TS_KIND
};

// One past the highest kind code: the size of the tables indexed by kind.
inline constexpr int32_t KIND_COUNT = [] {
  int32_t count = 0;
#define TS_KIND(name, code) count = (code) + 1 > count ? (code) + 1 : count;
#define TS_FORM(name, code, routine) TS_KIND(name, code)
#include "values/kinds.def"
#undef TS_FORM
#undef TS_KIND
  return count;
}();

struct sAnyval {
  BaseType type;
};

struct sCons {
  sAnyval* _hd;
  sCons* _tl;
};

// Shared field groups.
struct string_val {
  char* val;    // NUL-terminated text
  int32_t len;  // strlen + 1
};

struct scalar_val {
  double rp;
  double ip;
};

struct array_val {
  uint32_t allocSize;  // bytes per plane, a multiple of 8
  uint32_t inx;        // unused by the value model (zero)
  double* rvp;         // real plane or null
  double* ivp;         // imaginary plane or null
  int32_t dims[2];     // rows, columns
};

struct UnitPowers {
  double dims[9];
};

struct sLocalDef {
  int16_t frame_offset;
  int16_t chain_offset;
};

struct sString;
struct sList;
struct sDefn;
struct sGlobal;
struct sGlobalList;
struct sFrame;
struct sNewFrame;
struct sFunctionInfo;

struct sComplex {
  BaseType type;
  scalar_val data;
};

struct sString {
  BaseType type;
  string_val data;
};

struct sError {
  BaseType type;
  int32_t _error;              // location code (ErrorNode)
  int32_t param_no;            // 1-based argument number, 0 = none
  sString* description;        // message key
  sString* extended_info;      // extra text or null
  sAnyval* _next_error;
};

// Matrix flag values.
inline constexpr int32_t MATRIX_HAS_EMBEDDED = 2;
inline constexpr int32_t MATRIX_SHARED = 4;
inline constexpr int32_t MATRIX_FINALIZED = 8;

struct sMatrix {
  BaseType type;                 // Mat or UMat
  int32_t _anr;                  // column stride of the planes
  array_val data;
  intptr_t _copy_on_write_info;  // share count
  int32_t _flags;
};

struct sPair {
  BaseType type;
  sAnyval* _first;
  sAnyval* _second;
};

struct sList {
  BaseType type;
  int32_t _error;
  sCons* _list;
};
using sGraphicsList = sList;

struct sApply {
  BaseType type;
  int32_t _error;
  sAnyval* _f;
  int32_t _arity;
  sCons* _a;
};

struct sLambda {
  BaseType type;
  int32_t _level;
  int32_t _size;
  int32_t _arity;
  sCons* _bvs;
  sAnyval* _body;
  sAnyval* _uncompiled_body;
  sGlobalList* _compilation_environment;
  sAnyval* _optimized_body;
  sAnyval* _closure;
  uint32_t _flags;
  uint32_t _ignore_vectorize;
  sCons* _local_vars;
};

struct sLet {
  BaseType type;
  sCons* _defns;
  int32_t _envsize;
  sAnyval* _expr;
};

// Identifier binding kinds.
inline constexpr int32_t IDTYPE_LOCAL = 0;
inline constexpr int32_t IDTYPE_GLOBAL = 1;
inline constexpr int32_t IDTYPE_UNBOUND = 2;

struct sIdentifier {
  BaseType type;
  int32_t _error;
  sString* _name;
  int32_t _idtype;
  union {
    sGlobalList* _global;  // idtype 1
    sLocalDef _local;      // idtype 0
  };
  sDefn* _defn;
  sDefn* _symbolic_defn;
};

struct sIfBlock {
  BaseType type;
  sCons* _equations;
  sAnyval* _otherwise;
};

struct sLocalAssign {
  BaseType type;
  sAnyval* _lhs;
  sAnyval* _rhs;
};

struct sWhile {
  BaseType type;
  sAnyval* _test;
  sAnyval* _body;
};

struct sSequence {
  BaseType type;
  sCons* _sequence;
};

struct sFrame {
  BaseType type;
  int32_t _size;
  int32_t _level;
  int32_t _dyn_level;
  sFrame* _static_link;
  sFrame* _dynamic_link;
  sAnyval** _locals;
};

struct sNewFrame {
  BaseType type;
  int32_t _size;
  int32_t _level;
  int32_t _dyn_level;
  sNewFrame* _static_link;
  sNewFrame* _dynamic_link;
  sAnyval* _locals;  // a value vector
};

struct sRange {
  BaseType type;
  sAnyval* _initial;
  sAnyval* _next;
  sAnyval* _final;
};

struct sSubscript {
  BaseType type;
  int32_t _error;
  sAnyval* matrix;
  sList* subs;
};

struct sComponent {
  BaseType type;
  IUnknown* data;  // no reference added when the value is made
};

struct sFor {
  BaseType type;
  sAnyval* _variable;
  sAnyval* _range;
  sAnyval* _body;
  sAnyval* _optional_break_condition;
};

struct sSymbolicExpression {
  BaseType type;
  string_val data;
  uint8_t _flags;
};

struct sEvalLiteral {
  BaseType type;
  sAnyval* _expression;
};
using sNumericEval = sEvalLiteral;

struct sSymbolicEval {
  BaseType type;  // SymEval or UnitSymEval
  uint8_t _flags;
  sAnyval* _expression;
};

struct sBreak {
  BaseType type;
};
using sContinue = sBreak;

struct sOnError {
  BaseType type;
  sAnyval* _onerror;  // handler
  sAnyval* _default;  // guarded expression
};

struct sReturn {
  BaseType type;
  sAnyval* _value;
};

struct sVectorize {
  BaseType type;
  sAnyval* _vec_expr;
};

struct sUnit {
  BaseType type;
  sAnyval* _delayed;
  UnitPowers _powers;
};

// Compute request kinds.
inline constexpr int32_t _Placeholder = 1;
inline constexpr int32_t _Eval = 2;
inline constexpr int32_t _Define = 3;
inline constexpr int32_t _unit_modify = 4;

struct sceComputeRequest {
  BaseType type;
  int32_t _compute_request_type;
  uint8_t _should_optimize;
  union {
    sCons* _cons;         // _Placeholder
    sAnyval* _anyval;     // _Eval
    sAnyval* _unit_value; // _unit_modify
    sDefn* _defn;         // _Define
  };
};

struct sGlobalsDEQ {
  sGlobalList* _first;
  sGlobalList* _last;
};

struct sGlobalList {
  BaseType type;
  sGlobalList* _prev;
  sGlobalList* _next;
  sGlobal* _global;
};

// Global definition kinds (sGlobal::_type).
inline constexpr int32_t GLOBAL_DEFINE = 0;
inline constexpr int32_t GLOBAL_EVAL = 1;
inline constexpr int32_t GLOBAL_PLACEHOLDER = 2;

struct sGlobal {
  BaseType type;
  int32_t _id_no;
  sCons* _dependencies;
  sCons* _unit_dependencies;
  sCons* _dependants;
  sCons* _unit_dependants;
  sCons* _unresolved;
  sCons* _symbolic_compile_dependencies;
  int32_t _type;
  sAnyval* _source_value;
  sAnyval* _source_units_value;
  sAnyval* _compiled_value;
  sAnyval* _compiled_units_value;
  int32_t _flags;
  sAnyval* _computed_value;
  sAnyval* _unit_computed_value;
  sCons* _defined_variables;
  double m_stupid_err_value;
};

struct sDefn {
  BaseType type;
  sAnyval* _lhs;
  sAnyval* _computed_value;
  char* _computed_symbolic_value;
  sAnyval* _compiled_value;
  sAnyval* _source_value;
};

struct sOpCode {
  BaseType type;
  int32_t func;
  int32_t subtype;
  int32_t iparam1;
  int32_t iparam2;
  sAnyval* Params[4];
};

struct sGlobalHandle {
  BaseType type;
  int32_t subtype;  // 1 bitmap, 2 metafile
  int32_t handle;
};

struct sInt32 {
  BaseType type;
  int32_t val;
};

struct sRedef {
  BaseType type;
  sAnyval* _special_value;
  uint8_t _is_unit;
};

// Signature data shared by address (see values/signatures.h).
struct stsType {
  BaseType myType;
  int32_t info;
};

struct sTypelist {
  int32_t arity;
  stsType* thelist;
};

struct sFunctionInfo {
  sTypelist* implicit_args;
  sTypelist* explicit_args;
  stsType ResultType;
  uint32_t flags;
};

// Entry point of a pack function; the real signature follows from the record's signature.
using XfnEntryPoint = void (*)();

// One function record of a pack table.
struct sXfnFuncInfo {
  sFunctionInfo* fun_info;
  sCons* _hidden_args;
  uint8_t _flags;
  sString* english_name;
  const char* _ignore_vectorize;
  XfnEntryPoint Execute;
  sString* _Unit;
};

struct sFunction {
  BaseType type;
  int32_t _arity;
  sXfnFuncInfo data;
  sAnyval* builtins;
};

// Counted vector of values (kind tAnyvalVec): header, then _size slots.
struct sAnyvalVec {
  BaseType type;
  int32_t _size;
  void* _reserved;
  sAnyval** slots() { return reinterpret_cast<sAnyval**>(this + 1); }
  sAnyval* const* slots() const { return reinterpret_cast<sAnyval* const*>(this + 1); }
};

// Compiled instruction, second form (kind tByteCode): the engine's sOpCode seen by the value
// model (engine_words are func, subtype and the location; opcode is iparam2; operands are
// Params), so both views read one layout.
struct sByteCode {
  BaseType type;
  int32_t engine_words[3];
  int32_t opcode;
  sAnyval* operands[4];  // the fourth, when set, is the target identifier
};

static_assert(offsetof(sByteCode, opcode) == offsetof(sOpCode, iparam2) &&
                  offsetof(sByteCode, operands) == offsetof(sOpCode, Params),
              "an instruction reads the same through both views");

// Pop-evaluation-mode node (kind tPopMode).
struct sPopMode {
  BaseType type;
  sAnyval* _expression;
};

struct sXfnFrame {
  sAnyval** base;
  uint32_t bits[10];
  sXfnFrame* next;
};

// Values below this address are small integers, never dereferenced.
inline constexpr uintptr_t PSEUDO_POINTER_LIMIT = 0x8000;
inline bool is_pseudo_pointer(const void* p) {
  return reinterpret_cast<uintptr_t>(p) < PSEUDO_POINTER_LIMIT;
}
