#include "codegen.h"

#include <cstdio>

#include "compile_state.h"
#include "script_grammar.hpp"
#include "flo2/module.h"
#include "flo2/parser.h"
#include "script_scanner.h"
#include "string_table.h"

namespace flo2_detail {

CModule& current() { return *compile_state().module; }

int emit(int op, int p0, int p1, int p2) { return current().addInstruction(op, p0, p1, p2); }

int count() { return current().numInstructions(); }

void patch(int instruction, int column, int value) {
  current().modInstruction(instruction, column, value);
}

void patch_opcode(int instruction, int opcode) { current().modInstruction(instruction, opcode); }

int symbol(const std::string& name) { return current().addSymbol(name.c_str(), nullptr); }

int new_temp() {
  CModule& m = current();
  const int slot = m.getNextSlot();
  char name[32];
  std::snprintf(name, sizeof name, "$tmp%ld", static_cast<long>(slot));
  const int sym = symbol(name);
  m.setTmpSlot(slot, sym);
  return sym;
}

bool is_temp(int sym) {
  const CModule& m = current();
  for (int i = 0; i < CModule::maxTemp; ++i)
    if (m.getTmpSlot(i) == sym) return true;
  return false;
}

void release(int sym) {
  CModule& m = current();
  for (int i = 1; i < CModule::maxTemp; ++i)
    if (m.getTmpSlot(i) == sym) {
      emit(flo2::kOpDelete, sym);
      m.clearTmpSlot(i);
      return;
    }
}

int constant(const std::string& literal) { return symbol("$" + literal); }

int identifier(const std::string& name) {
  CModule& m = current();
  if (const int sym = m.findSymbol(name.c_str())) return sym;
  const int sym = symbol(name);
  emit(flo2::kOpMention, sym);
  return sym;
}

int open_block(int kind) {
  CModule& m = current();
  const int at = emit(flo2::kOpBlock, m.getSlotCntr(), -1, kind);
  m.setSlotCntr(m.getSlotCntr() + 1);
  return at;
}

int find_open_block(int kind) {
  CModule& m = current();
  for (int i = m.numInstructions() - 1; i >= 0; --i) {
    int p0, p1, p2;
    if (m.getInstruction(i, p0, p1, p2) == flo2::kOpBlock && p2 == kind) return i;
  }
  return -1;
}

void close_block(int kind) {
  CModule& m = current();
  m.setSlotCntr(m.getSlotCntr() - 1);
  const int at = find_open_block(kind);
  if (at >= 0) m.modInstruction(at, 2, flo2::kClosedBlock);
}

void delete_temporaries() {
  CModule& m = current();
  for (int i = 0; i < CModule::maxTemp; ++i)
    if (!m.isEmptySlot(i)) {
      emit(flo2::kOpDelete, m.getTmpSlot(i));
      m.clearTmpSlot(i);
    }
}

void end_of_line() {
  delete_temporaries();
  current().clearAllTmpSlot();
  current().setSlotCntr(0);
}

void line_mark(int lookahead) {
  ThreadCompileState& st = compile_state();
  if (!st.parser) return;
  // Without a look-ahead token the next line may not have been read yet.
  if (lookahead == FLO2_EMPTY) st.parser->scanner().peek_line();
  const std::string& text = st.line_text;
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos || text.compare(first, 2, "//") == 0) return;
  const int file = symbol(st.parser->getInputFileName());
  const int line = st.parser->scanner().lineno() - (lookahead == CR ? 1 : 0);
  emit(flo2::kOpLine, file, line);
  st.parser->setLineNo(line);
}

int binary(int op, int left, int right) {
  const int t = new_temp();
  emit(op, t, left, right);
  if (op == flo2::kOpElemMul || op == flo2::kOpElemPow) release(left);
  return t;
}

int unary(int op, int operand) {
  const int t = new_temp();
  emit(op, t, operand);
  return t;
}

int begin_function(const std::string& name) {
  ThreadCompileState& st = compile_state();
  CModule& d = current();
  const std::string fname = "_" + name;
  emit(flo2::kOpFunctionMark, symbol(fname));
  if (CModule* old = d.findFunction(fname.c_str())) d.removeFunction(old);
  auto* f = new CFunction(fname.c_str(), &d);
  d.addFunction(f);
  st.module = f;
  ++st.function_nesting;
  const int e = symbol(name);
  emit(flo2::kOpMention, e);
  ++st.block_depth;
  const int zero = constant("0.0");
  emit(flo2::kOpReal, zero);
  emit(flo2::kOpAssign, e, zero);
  return e;
}

void add_formal(int sym, int kind) {
  if (auto* f = dynamic_cast<CFunction*>(&current())) f->addFormal(sym, kind);
}

void end_function(int marker) {
  ThreadCompileState& st = compile_state();
  patch(marker, 1, count());
  delete_temporaries();
  emit(flo2::kOpBlockEnd);
  close_block(flo2::kFunctionBlock);
  CModule& f = current();
  f.setReturnSlot(-1);
  if (CModule* parent = f.getParent()) st.module = parent;
  --st.function_nesting;
  --st.block_depth;
}

void lexer_push() {
  ThreadCompileState& st = compile_state();
  ++st.block_depth;
  if (st.depth_stack.size() < kMaxDepthStack) st.depth_stack.push_back(st.block_depth);
}

int lexer_pop() {
  ThreadCompileState& st = compile_state();
  if (st.depth_stack.empty() && st.block_depth == 0) return 0;
  const bool empty = st.depth_stack.empty();
  const int popped = empty ? 0 : st.depth_stack.back();
  if (!empty) st.depth_stack.pop_back();
  if (empty || popped != st.block_depth) {
    const int id = empty || popped <= st.block_depth ? 202 : 203;
    st.block_depth = 0;
    st.depth_stack.clear();
    if (st.parser) st.parser->setErrorString(string_resource(id));
    return -1;
  }
  --st.block_depth;
  if (st.parser && st.parser->getLexCount() > 1) st.parser->popAndDelete();
  return 1;
}

void fail_statement() {
  ThreadCompileState& st = compile_state();
  while (st.function_nesting > 0) {
    CModule* f = st.module;
    CModule* parent = f ? f->getParent() : nullptr;
    --st.function_nesting;
    if (!parent) break;
    const std::string name = f->getName();
    parent->removeFunction(f);
    parent->removeSymbol(name.c_str());
    st.module = parent;
  }
  st.function_nesting = 0;
  CModule& m = current();
  for (int i = 0; i < m.numInstructions(); ++i) m.modInstruction(i, 0);
  m.clearAllTmpSlot();
  m.setSlotCntr(0);
  st.block_depth = 0;
  st.depth_stack.clear();
}

}  // namespace flo2_detail
