// Printer of compiled instructions (second form) with the opcode mnemonic table.
#include <iterator>
#include <ostream>
#include <string_view>

#include "print_internal.h"

namespace values_print {
namespace {

// Indexed by opcode; widths and trailing blanks are part of the text.
constexpr std::string_view MNEMONICS[] = {
    "CALL\\0   ",   // 0
    "CALL\\1   ",   // 1
    "CALL\\2   ",   // 2
    "CALL\\n   ",   // 3
    "CALL\\V0  ",   // 4
    "CALL\\V1  ",   // 5
    "CALL\\V2  ",   // 6
    "CALL\\Vn  ",   // 7
    "CALL      ",   // 8
    "CALL\\VEC ",   // 9
    "ANYVAL\\NV",   // 10
    "ANYVAL\\VEC",  // 11
    "ANYVAL    ",   // 12
    "VALUE_OF  ",   // 13
    "UNIT_OF   ",   // 14
    "MOVE\\LIT ",   // 15
    "MOVE\\VAR ",   // 16
    "REF       ",   // 17
    "TEST      ",   // 18
    "TEST\\NOT ",   // 19
    "TEST\\ELSE",   // 20
    "TEST\\EMPT",   // 21
    "BRANCH    ",   // 22
    "ITERATE   ",   // 23
    "ITERATOR  ",   // 24
    "TRAP\\SET ",   // 25
    "TRAP\\POP ",   // 26
    "PLUS      ",   // 27
    "MINUS     ",   // 28
    "TIMES     ",   // 29
    "DIVIDE    ",   // 30
    "POWER     ",   // 31
    "UV        ",   // 32
    "FINAL ITER",   // 33
    "AREF      ",   // 34
    "FIRST     ",   // 35
    "RETURN    ",   // 36
    "CALL\\SYM ",   // 37
    "SET_ORIGIN",   // 38
    "CALL\\1Vu ",   // 39
    "CALL\\2Vu ",   // 40
    "CALL\\NVu ",   // 41
    "CALL\\Nu  ",   // 42
    "CALL\\1u  ",   // 43
    "CALL\\2u  ",   // 44
    "DIMLESS   ",   // 45
    "NOOP",         // 46
};
static_assert(std::size(MNEMONICS) == 47);

}  // namespace

void print_bytecode(std::ostream& out, const sAnyval* v, int k) {
  const auto& code = record<sByteCode>(v);
  token(out, "{ ", k);
  if (code.opcode >= 0 && code.opcode < static_cast<int32_t>(std::size(MNEMONICS))) {
    token(out, MNEMONICS[code.opcode], 0);
  } else {
    token(out, "OP_", 0);
    number(out, code.opcode, 0);
  }
  if (code.operands[3] != nullptr) {
    print_value(out, code.operands[3], 0);
    token(out, " <- ", 0);
  }
  for (const int operand : {2, 0, 1}) {
    if (code.operands[operand] != nullptr) print_value(out, code.operands[operand], 0);
  }
  token(out, " } ", 0);
}

}  // namespace values_print
