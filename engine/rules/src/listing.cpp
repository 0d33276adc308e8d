// Tag names and the text form of compiled code (for developers and tests).
#include <cstdio>
#include <string>

#include "clause_compiler.h"
#include "rules/builtin_predicate.h"
#include "terms.h"

namespace {

constexpr const char* TAGS[] = {
#define ANYLOG_TAG_NAME(name, ...) #name,
    ANYLOG_INSTRUCTIONS(ANYLOG_TAG_NAME) ANYLOG_DATA_TAGS(ANYLOG_TAG_NAME)
#undef ANYLOG_TAG_NAME
};
constexpr int TAG_COUNT = static_cast<int>(sizeof TAGS / sizeof TAGS[0]);
static_assert(TAG_COUNT == CONSTANT + 1, "the tag table is in tag order");

// Short text of a constant: numbers, names, "strings", lists; other kinds by number.
void term_text(const sAnyval* v, std::string& out, int depth) {
  using namespace anylog;
  char buffer[40];
  switch (kind_of(v)) {
    case Num:
      std::snprintf(buffer, sizeof buffer, "%g", as<sComplex>(v)->data.rp);
      out += buffer;
      return;
    case Id: out += identifier_name(v); return;
    case Str: out += '"' + std::string(as<sString>(v)->data.val) + '"'; return;
    case List:
      out += '(';
      if (depth > 8) {
        out += "...";
      } else {
        for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
          term_text(c->_hd, out, depth + 1);
          if (c->_tl != nullptr) out += ' ';
        }
      }
      out += ')';
      return;
    default:
      out += '#' + std::to_string(static_cast<int>(kind_of(v)));
  }
}

std::string operand_text(const LogCell& c) {
  switch (c.tag) {
    case REGISTER: return "R" + std::to_string(c.n);
    case PERMANENT_VAR: return "Y" + std::to_string(c.n);
    case LIST_CELL: return "list";
    case INTEGER: return std::to_string(c.n);
    case CONSTANT: {
      std::string out;
      term_text(c.value, out, 0);
      return out;
    }
    case BUILTIN_LITERAL: return "&" + c.builtin->name();
    case PREDICATE_LITERAL: return "&@" + std::to_string(c.n);
    default: return log_tag_name(c.tag);
  }
}

// What an instruction's own value means in the listing ("" for nothing).
std::string own_value(const LogCell& c) {
  switch (c.tag) {
    case TRY_ME_ELSE:
    case RETRY_ME_ELSE:
    case JUMP:
    case CALL:
    case EXECUTE: return "@" + std::to_string(c.n);
    case ALLOCATE:
    case CALL_VAR:
    case EXECUTE_VAR: return std::to_string(c.n);
    case EXECUTE_BUILTIN1:
    case CALL_BUILTIN1:
    case EXECUTE_BUILTIN2:
    case CALL_BUILTIN2:
    case EXECUTE_BUILTIN3:
    case CALL_BUILTIN3: return c.builtin->name();
    default: return {};
  }
}

}  // namespace

const char* log_tag_name(int32_t tag) {
  return tag >= 0 && tag < TAG_COUNT ? TAGS[tag] : "?";
}

namespace anylog {

std::string code_listing(const AnyLogProgram& program, int32_t from, int32_t to) {
  std::string out;
  for (int32_t i = from; i < to;) {
    const LogCell& c = program.code[i];
    out += std::to_string(i) + " ";
    if (c.tag == CONSTANT) {  // a call that linking left unresolved
      out += "UNRESOLVED " + operand_text(c) + "\n";
      i += 2;
      continue;
    }
    out += log_tag_name(c.tag);
    const std::string value = own_value(c);
    if (!value.empty()) out += " " + value;
    const int operands = log_operand_cells(c.tag);
    for (int k = 1; k <= operands && i + k < to; ++k)
      out += (k == 1 ? " " : ", ") + operand_text(program.code[i + k]);
    out += "\n";
    i += 1 + operands;
  }
  return out;
}

}  // namespace anylog
