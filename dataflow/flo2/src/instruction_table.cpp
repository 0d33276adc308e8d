// The instruction table.
#include "flo2/instruction_table.h"

#include <cstddef>

int CInstructionTable::addInstruction(int opcode, int p0, int p1, int p2) {
  code_.emplace_back(opcode, p0, p1, p2);
  return numInstructions() - 1;
}

int CInstructionTable::getInstruction(int i, int& p0, int& p1, int& p2) const {
  if (i < 0 || i >= numInstructions()) {
    p0 = p1 = p2 = -1;
    return 0;
  }
  const CInstruction& in = code_[static_cast<std::size_t>(i)];
  p0 = in.getParam(0);
  p1 = in.getParam(1);
  p2 = in.getParam(2);
  return in.getOpCode();
}

int CInstructionTable::modInstruction(int i, int column, int value) {
  if (i >= 0 && i < numInstructions()) code_[static_cast<std::size_t>(i)].setParam(column, value);
  return 0;
}

int CInstructionTable::modInstruction(int i, int opcode) {
  if (i >= 0 && i < numInstructions()) code_[static_cast<std::size_t>(i)].setOpCode(opcode);
  return 0;
}

int CInstructionTable::flushInstructions() {
  code_.clear();
  return 0;
}
