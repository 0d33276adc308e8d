// Cells of the rule engine: its code and the data areas of its machine share one form, a tag
// and a value. Tags below FIRST_DATA_TAG are instructions; the others mark data.
#pragma once

#include <cstdint>

#include "values/views.h"

class builtin_predicate;

// X(tag, number, operand cells that follow the instruction in the code)
#define ANYLOG_INSTRUCTIONS(X)   \
  X(TRY_ME_ELSE, 0, 0)           \
  X(RETRY_ME_ELSE, 1, 0)         \
  X(TRUST_ME, 2, 0)              \
  X(FAIL, 3, 0)                  \
  X(JUMP, 4, 0)                  \
  X(PROCEED, 5, 0)               \
  X(ALLOCATE, 6, 0)              \
  X(DEALLOCATE, 7, 0)            \
  X(CALL, 8, 1)                  \
  X(EXECUTE, 9, 1)               \
  X(GET_VALUE, 10, 2)            \
  X(GET_VARIABLE, 11, 2)         \
  X(GET_CONSTANT, 12, 2)         \
  X(GET_LIST, 13, 2)             \
  X(PUT_VALUE, 14, 2)            \
  X(PUT_VARIABLE, 15, 2)         \
  X(PUT_CONSTANT, 16, 2)         \
  X(PUT_LIST, 17, 2)             \
  X(PUT_UNSAFE_VALUE, 18, 2)     \
  X(UNIFY_VALUE, 19, 1)          \
  X(UNIFY_VARIABLE, 20, 1)       \
  X(UNIFY_CONSTANT, 21, 1)       \
  X(HALT, 22, 0)                 \
  X(EXECUTE_BUILTIN1, 23, 1)     \
  X(CALL_BUILTIN1, 24, 1)        \
  X(EXECUTE_BUILTIN2, 25, 1)     \
  X(CALL_BUILTIN2, 26, 1)        \
  X(EXECUTE_BUILTIN3, 27, 1)     \
  X(CALL_BUILTIN3, 28, 1)        \
  X(MARK, 29, 0)                 \
  X(CUT, 30, 0)                  \
  X(EXECUTE_VAR, 31, 1)          \
  X(CALL_VAR, 32, 1)

// X(tag, number): data tags, the character codes of '!' to '*'.
#define ANYLOG_DATA_TAGS(X) \
  X(BUILTIN_LITERAL, 33)    \
  X(PREDICATE_LITERAL, 34)  \
  X(STACK_REF, 35)          \
  X(HEAP_REF, 36)           \
  X(PERMANENT_VAR, 37)      \
  X(REGISTER, 38)           \
  X(UNBOUND, 39)            \
  X(LIST_CELL, 40)          \
  X(INTEGER, 41)            \
  X(CONSTANT, 42)

enum LogTag : int32_t {
#define ANYLOG_ENUM(name, number, ...) name = number,
  ANYLOG_INSTRUCTIONS(ANYLOG_ENUM) ANYLOG_DATA_TAGS(ANYLOG_ENUM)
#undef ANYLOG_ENUM
};

inline constexpr int32_t FIRST_DATA_TAG = BUILTIN_LITERAL;

// The value is, by tag, an address or count (n), an engine value or a built-in predicate.
// Pointers sit in a full word, so the collector's scan of the cell arrays finds the values.
struct LogCell {
  int32_t tag = UNBOUND;
  union {
    int64_t n = 0;
    Anyval* value;
    builtin_predicate* builtin;
  };

  static LogCell make(int32_t tag, int64_t n = 0) {
    LogCell c;
    c.tag = tag;
    c.n = n;
    return c;
  }
  static LogCell constant(Anyval* v) {
    LogCell c;
    c.tag = CONSTANT;
    c.value = v;
    return c;
  }
  static LogCell predicate(int32_t tag, builtin_predicate* b) {
    LogCell c;
    c.tag = tag;
    c.builtin = b;
    return c;
  }
  bool same(const LogCell& other) const { return tag == other.tag && n == other.n; }
};

// The name of a tag ("GET_LIST", "HEAP_REF"), or "?" for a number that is none.
const char* log_tag_name(int32_t tag);

inline constexpr int8_t LOG_OPERAND_CELLS[FIRST_DATA_TAG] = {
#define ANYLOG_OPERANDS(name, number, operands) operands,
    ANYLOG_INSTRUCTIONS(ANYLOG_OPERANDS)
#undef ANYLOG_OPERANDS
};

// The operand cells behind an instruction; 0 for data tags.
inline int log_operand_cells(int32_t tag) {
  return tag >= 0 && tag < FIRST_DATA_TAG ? LOG_OPERAND_CELLS[tag] : 0;
}
