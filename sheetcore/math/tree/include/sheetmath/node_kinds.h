// The node kinds of expression trees: their indexes, node-type words and keywords, and the
// fields of the node-type word.
#pragma once

#include <cstdint>

namespace nk {
// Kind indexes (the word masked with 0x7f).
enum Kind : int {
#define TS_NODE_KIND(index, word, keyword, name) name = index,
#include "sheetmath/node_kinds.def"
#undef TS_NODE_KIND
};
}  // namespace nk

// Node-type words of the kinds (the table's words; the kind index lives in the low 7 bits).
namespace nw {
enum Word : uint32_t {
#define TS_NODE_KIND(index, word, keyword, name) name = word,
#include "sheetmath/node_kinds.def"
#undef TS_NODE_KIND
};
}  // namespace nw

constexpr int NODE_KIND_COUNT = 101;

// Fields of the node-type word.
constexpr uint32_t NTYPE_MASK = 0xcfff;       // kind index, precedence, operand bits
constexpr uint32_t KIND_MASK = 0x7f;
constexpr uint32_t PRECEDENCE_MASK = 0xf80;
constexpr uint32_t STICKY_MASK = 0x3000;
constexpr uint32_t STICKY_OPEN = 0x2000;      // waiting for its closing
constexpr uint32_t STICKY_CLOSED = 0x3000;
constexpr uint32_t HAS_RIGHT_OPERAND = 0x4000;
constexpr uint32_t HAS_LEFT_OPERAND = 0x8000;
constexpr uint32_t CLOSED_PARENS = 0x708E;
constexpr uint32_t CLOSED_EROOT = 0x700D;

constexpr int kind_of(uint32_t word) { return static_cast<int>(word & KIND_MASK); }
constexpr int precedence_of(uint32_t word) { return static_cast<int>((word & PRECEDENCE_MASK) >> 7); }

// The node-type word of a kind index (0 for kind 1 and indexes out of range).
uint32_t node_word_of_kind(int kind);
// The keyword of a kind ("" when it has none, also out of range).
const char* node_kind_keyword(int kind);
// The keyword of a node-type word: kinds above 70 by their behaviour, the others by the table.
const char* node_type_name(uint32_t word);
