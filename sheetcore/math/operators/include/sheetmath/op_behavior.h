// Behaviours of the node kinds 71-100 (program statements, custom operators, components,
// logical operators and a few notations): their word, keyword and editor flags. Layout and
// drawing of each class come with the drawing code; here they answer 0.
#pragma once

#include <cstdint>
#include <string>

class tree;
class eqRegion;
class dspIC;
class dspGraphicsContext;

class OpBehavior {
 public:
  OpBehavior(uint32_t word, const char* keyword, int first, int sticky, int initially_sticky)
      : word_(word), keyword_(keyword), first_(first), sticky_(sticky),
        initially_sticky_(initially_sticky) {}
  virtual ~OpBehavior() = default;
  OpBehavior(const OpBehavior&) = delete;
  OpBehavior& operator=(const OpBehavior&) = delete;

  virtual int layout(dspIC* /*info*/, tree* /*node*/, eqRegion* /*region*/) { return 0; }
  virtual int draw(dspGraphicsContext* /*gc*/, tree* /*node*/) { return 0; }
  // 1 for the ten program statements.
  virtual int is_program_statement() const { return 0; }

  uint32_t word() const { return word_; }
  const char* keyword() const { return keyword_.c_str(); }
  int first_flag() const { return first_; }
  int sticky() const { return sticky_; }
  int initially_sticky() const { return initially_sticky_; }
  bool has_left_operand() const { return (word_ & 0x8000) != 0; }
  bool has_right_operand() const { return (word_ & 0x4000) != 0; }

 private:
  uint32_t word_;
  std::string keyword_;
  int first_;
  int sticky_;
  int initially_sticky_;
};

// A binary operator drawn with one character of the symbol font.
class BinOp : public OpBehavior {
 public:
  BinOp(uint32_t word, const char* keyword, int first, int sticky, int initially, unsigned char symbol)
      : OpBehavior(word, keyword, first, sticky, initially), symbol_(symbol) {}
  unsigned char symbol() const { return symbol_; }

 private:
  unsigned char symbol_;
};

// The behaviour of a kind (word masked with 0x7f): 71-100 the registered one (null for 75
// and 76); any other kind the PROGRAM behaviour.
OpBehavior* op_behavior_for_kind(uint32_t word_or_kind);

// Whether the editor treats an operator as sticky; for kinds above 70 the behaviour's flag.
bool op_is_sticky(uint32_t word);
// Whether a new operator of the kind starts sticky (kinds above 70; others 0).
bool op_is_initially_sticky(uint32_t word);
