// The equation control block: the status word of an equation, its tree (an EROOT with the
// expression, or error wrappers above it) and the bounds of its drawing. Error wrappers are
// hung above the expression and removed again here.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class tree;

class ecb {
 public:
  ecb();
  ecb(const ecb& other);
  ecb& operator=(const ecb& other);
  virtual ~ecb();

  // Wraps the expression above `node` in an error wrapper with the message; nothing for a
  // null message. Answers 0.
  virtual int eqErrCode(tree* node, const char* message);
  // Removes a displayed answer; the block itself removes nothing.
  virtual int killans() { return killans_ecb(); }
  // Removes the error wrappers: the code of the last SERROR removed, or -1 when none.
  virtual int remerr() { return remerr_ecb(nullptr); }
  // Puts `replacement` in `old`'s place under the same parent and on the same side.
  virtual void replaceNode(tree* old, tree* replacement);

  int killans_ecb() { return 0; }
  // As remerr; `expression` receives the expression below the root (the right operand of a
  // definition, the left operand of an evaluation or solve block, else the node itself).
  int remerr_ecb(tree** expression);

  uint32_t get_status() const { return status_; }
  void set_status(uint32_t s) { status_ = s; }
  void or_status(uint32_t bits) { status_ |= bits; }
  void and_status(uint32_t bits) { status_ &= bits; }
  tree* get_eqn() const { return root_; }
  // The first node below the root that is not an error wrapper.
  tree* topNode() const;
  // Whether the top node has the node-type word (masked with 0xcfff).
  bool eqtop(uint32_t word) const;
  shpBox get_ebound() const { return bound_; }
  void set_ebound(const shpBox& b) { bound_ = b; }
  int32_t get_word() const { return word_; }
  void set_word(int32_t w) { word_ = w; }

 protected:
  // Frees the tree and takes a new one (null: a fresh root with an empty placeholder).
  void replace_tree(tree* root);
  // Told before the block frees `gone` (with its operands when `with_operands`); `stays` is
  // the node that takes its place in the tree, or null. Whatever points into the tree moves
  // there instead of being left on freed memory.
  virtual void before_free(const tree* gone, bool with_operands, tree* stays) {
    (void)gone, (void)with_operands, (void)stays;
  }

 private:
  uint32_t status_ = 0x2;
  tree* root_ = nullptr;
  int32_t word_ = 0;
  shpBox bound_;
};

// The error code of the first error wrapper right below the region expression of `t`, or 0.
int tree_error_code(tree* t);
