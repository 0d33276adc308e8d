#include "sheetmath/op_behavior.h"

#include <memory>

#include "sheetmath/node_kinds.h"

namespace {

class ProgramStatementOp : public OpBehavior {
 public:
  using OpBehavior::OpBehavior;
  int is_program_statement() const override { return 1; }
};

class PlainOp : public OpBehavior {
 public:
  using OpBehavior::OpBehavior;
};

struct Row {
  int kind;
  char cls;  // 'P' program statement, 'B' BinOp, 'O' other
  int first, sticky, initially;
  unsigned char symbol;
};

constexpr Row kRows[] = {
    {71, 'P', 1, 1, 1, 0},    {72, 'P', 1, 1, 1, 0},    {73, 'P', 1, 1, 1, 0},
    {74, 'P', 1, 1, 1, 0},    {77, 'P', 1, 0, 0, 0},    {78, 'P', 1, 1, 1, 0},
    {79, 'P', 1, 1, 1, 0},    {80, 'O', 0, 1, 1, 0},    {81, 'O', 1, 0, 0, 0},
    {82, 'O', 1, 0, 0, 0},    {83, 'O', 1, 1, 1, 0},    {84, 'O', 1, 1, 1, 0},
    {85, 'O', 0, 1, 1, 0},    {86, 'O', 1, 1, 1, 0},    {87, 'B', 1, 0, 0, 0xC4},
    {88, 'O', 1, 0, 0, 0},    {89, 'O', 1, 1, 1, 0},    {90, 'O', 1, 0, 0, 0},
    {91, 'P', 1, 0, 0, 0},    {92, 'P', 1, 1, 1, 0},    {93, 'P', 1, 0, 0, 0},
    {94, 'O', 0, 0, 0, 0},    {95, 'B', 0, 0, 0, 0xB8}, {96, 'B', 1, 0, 0, 0xD9},
    {97, 'B', 1, 0, 0, 0xDA}, {98, 'B', 1, 0, 0, 0xC5}, {99, 'O', 1, 0, 0, 0},
    {100, 'O', 0, 1, 0, 0},
};

struct Registry {
  std::unique_ptr<OpBehavior> entries[30];
  Registry() {
    for (const Row& r : kRows) {
      const uint32_t word = node_word_of_kind(r.kind);
      const char* kw = node_kind_keyword(r.kind);
      std::unique_ptr<OpBehavior>& slot = entries[r.kind - 71];
      if (r.cls == 'P') slot = std::make_unique<ProgramStatementOp>(word, kw, r.first, r.sticky, r.initially);
      else if (r.cls == 'B') slot = std::make_unique<BinOp>(word, kw, r.first, r.sticky, r.initially, r.symbol);
      else slot = std::make_unique<PlainOp>(word, kw, r.first, r.sticky, r.initially);
    }
  }
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

OpBehavior* op_behavior_for_kind(uint32_t word_or_kind) {
  const int k = kind_of(word_or_kind);
  if (k < 71 || k > 100) return registry().entries[0].get();
  return registry().entries[k - 71].get();
}

bool op_is_sticky(uint32_t word) {
  const int k = kind_of(word);
  if (k > 70) {
    const OpBehavior* b = op_behavior_for_kind(word);
    return b && b->sticky();
  }
  switch (k) {
    case nk::SQRT: case nk::ABSVAL: case nk::DIVIDE: case nk::INTEGRAL: case nk::INDEFINTG:
    case nk::SUM: case nk::PROD: case nk::VBINDSUM: case nk::VBINDPROD: case nk::NTH_DERIVATIVE:
    case nk::LIMIT: case nk::LIMITPLUS: case nk::LIMITMIN: case nk::MATCOL: case nk::SUBSCRIPT:
    case nk::POWER:
      return true;
    default:
      return false;
  }
}

bool op_is_initially_sticky(uint32_t word) {
  if (kind_of(word) <= 70) return false;
  const OpBehavior* b = op_behavior_for_kind(word);
  return b && b->initially_sticky();
}
