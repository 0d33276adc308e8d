// A compiled script module (the root, or a function with its parameters and parent).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flo2/instruction_table.h"
#include "flo2/symbol_table.h"

class CModule;

// A formal parameter (kind -1 required, -33 function-name placeholder, >= 0 the symbol of its
// default) or a call argument (kind -1 positional, -33 function name, >= 0 the name's symbol).
struct CParameter {
  int kind = -1;
  int symbol = -1;
};

inline constexpr int kFunctionNameKind = -33;

using CFunctionTable = std::vector<std::unique_ptr<CModule>>;

class CModule {
 public:
  static constexpr int maxTemp = 512;

  CModule();
  virtual ~CModule();
  CModule(const CModule&) = delete;
  CModule& operator=(const CModule&) = delete;

  virtual CModule* getParent() const { return nullptr; }
  virtual int memSize() const;
  virtual bool isFunction() const { return false; }

  const std::string& getName() const { return name_; }
  int setName(const char* name);

  int defineSymbol(const char* name) { return addSymbol(name, nullptr); }
  int addSymbol(const char* name, CValue* value) { return symbols_.addSymbol(name, value); }
  int removeSymbol(const char* name) { return symbols_.delSymbol(name); }
  int findSymbol(const char* name) const { return symbols_.findSymbol(name); }
  const char* getSymbolName(int i) const { return symbols_.getSymbolName(i); }
  int setSymbolName(int i, const char* name) { return symbols_.setSymbolName(i, name); }
  bool isValidSymbolIndex(int i) const { return symbols_.isValidSymbolIndex(i); }
  int numSymbols() const { return symbols_.numSymbols(); }
  CValue* getDataValuefromSymbol(const char* name) const;
  CValue* getDataValuefromSymbol(int i) const { return symbols_.getDataValue(i); }
  int setDataValuefromSymbol(const char* name, CValue* v);
  int setDataValuefromSymbol(int i, CValue* v) { return symbols_.setDataValue(i, v); }

  int numInstructions() const { return code_.numInstructions(); }
  int addInstruction(int op, int p0 = -1, int p1 = -1, int p2 = -1) {
    return code_.addInstruction(op, p0, p1, p2);
  }
  int getInstruction(int i, int& p0, int& p1, int& p2) const {
    return code_.getInstruction(i, p0, p1, p2);
  }
  int modInstruction(int i, int column, int value) { return code_.modInstruction(i, column, value); }
  int modInstruction(int i, int opcode) { return code_.modInstruction(i, opcode); }
  int flushInstructions() { return code_.flushInstructions(); }

  int getTmpSlot(int i) const { return i >= 0 && i < maxTemp ? slots_[i] : -1; }
  void setTmpSlot(int i, int v) {
    if (i >= 0 && i < maxTemp) slots_[i] = v;
  }
  int getNextSlot() const;
  int findTmpSlot(int key) const;
  bool isEmptySlot(int i) const { return getTmpSlot(i) == -1; }
  void clearTmpSlot(int i) { setTmpSlot(i, -1); }
  void clearAllTmpSlot();
  int maxTemps() const { return maxTemp; }
  int getSlotCntr() const { return block_level_; }
  void setSlotCntr(int v) { block_level_ = v; }
  int getReturnSlot() const { return return_slot_; }
  void setReturnSlot(int v) { return_slot_ = v; }

  int addFunction(CModule* fn);
  CModule* findFunction(const char* name) const;
  int removeFunction(CModule* fn);
  int numFunctions() const { return static_cast<int>(functions_.size()); }
  CModule* functionAt(int i) const;

  int deleteAllData();
  int getLastError() const { return 0; }
  const char* getErrorString(int) const { return nullptr; }

  int getExecPos() const { return exec_pos_; }
  void setExecPos(int pos) { exec_pos_ = pos; }

  CSymbolTable& symbols() { return symbols_; }
  const CSymbolTable& symbols() const { return symbols_; }

 private:
  std::string name_ = "root";
  CFunctionTable functions_;
  CSymbolTable symbols_;
  CInstructionTable code_;
  int slots_[maxTemp];
  int block_level_ = 0;
  int return_slot_ = 0;
  int exec_pos_ = 0;
};

class CFunction : public CModule {
 public:
  CFunction(const char* name, CModule* parent);
  CModule* getParent() const override { return parent_; }
  int memSize() const override { return CModule::memSize() + 92; }
  bool isFunction() const override { return true; }
  void setParent(CModule* parent) { parent_ = parent; }

  int addFormal(int symbol, int kind);
  const std::vector<CParameter>& formals() const { return formals_; }
  std::vector<CParameter>& savedArguments() { return saved_; }

 private:
  std::vector<CParameter> formals_;
  std::vector<CParameter> saved_;
  CModule* parent_;
};
