// Instructions of a compiled script module and the opcodes the compiler emits.
#pragma once

#include <vector>

namespace flo2 {

enum Opcode : int {
  kOpAdd = 1, kOpFor = 2, kOpAppendColumn = 3, kOpAppendRow = 4, kOpAssign = 5,
  kOpRangeBegin = 11, kOpRangeStart = 12, kOpRangeStep = 13, kOpRangeEnd = 14,
  kOpDelete = 16, kOpDimensions = 17, kOpDiv = 18, kOpEq = 19, kOpCall = 21, kOpGe = 22,
  kOpJump = 23, kOpGt = 24, kOpMention = 25, kOpIf = 26, kOpBlockJump = 27, kOpForStep = 28,
  kOpIndexAssign = 29, kOpIndexRead = 30, kOpAnd = 31, kOpLe = 32, kOpNot = 33, kOpOr = 34,
  kOpLt = 35, kOpXor = 36, kOpElemDiv = 37, kOpElemMul = 38, kOpElemPow = 39,
  kOpTranspose = 40, kOpMul = 41, kOpNegate = 42, kOpNumElements = 43, kOpNe = 44,
  kOpComplex = 45, kOpOptional = 46, kOpParam = 47, kOpPow = 49, kOpPrint = 50, kOpReal = 51,
  kOpBlock = 52, kOpSub = 53, kOpConjTranspose = 55, kOpIndexFirst = 57, kOpIndexSecond = 58,
  kOpNewReal = 59, kOpNewComplex = 60, kOpLine = 61, kOpSay = 63, kOpFunctionMark = 64,
  kOpEndFunc = 65, kOpListVars = 66, kOpLeftDiv = 67, kOpStaticAssign = 68,
  kOpUserError = 69, kOpIsReal = 70, kOpIsComplex = 71, kOpIsZero = 72, kOpPushFrame = 73,
  kOpPopFrame = 74, kOpBlockEnd = 75,
};

// Block kinds in p2 of a block marker (52).
enum BlockKind : int { kLoopBlock = -5, kIfBlock = -6, kFunctionBlock = -7, kClosedBlock = -1 };

}  // namespace flo2

class CInstruction {
 public:
  CInstruction() = default;
  CInstruction(int opcode, int p0, int p1, int p2) : op_(opcode), p_{p0, p1, p2} {}
  int getOpCode() const { return op_; }
  int setOpCode(int op) {
    op_ = op;
    return 0;
  }
  int getParam(int i) const { return i >= 0 && i < 3 ? p_[i] : -1; }
  int setParam(int i, int v) {
    if (i >= 0 && i < 3) p_[i] = v;
    return 0;
  }
  int memSize() const { return 20; }

 private:
  int op_ = 0;
  int p_[3] = {-1, -1, -1};
};

// Out-of-range indices read opcode 0 with operands -1 and change nothing.
class CInstructionTable {
 public:
  int addInstruction(int opcode, int p0 = -1, int p1 = -1, int p2 = -1);
  int getInstruction(int i, int& p0, int& p1, int& p2) const;
  int modInstruction(int i, int column, int value);
  int modInstruction(int i, int opcode);
  int flushInstructions();
  int deleteAll() { return flushInstructions(); }
  int numInstructions() const { return static_cast<int>(code_.size()); }
  int memSize() const { return 20 * numInstructions() + 20; }

 private:
  std::vector<CInstruction> code_;
};
