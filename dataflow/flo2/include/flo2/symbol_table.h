// Symbols of a compiled script module: a name and a shared value, indexed by position.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CValue;

class CSymbol {
 public:
  CSymbol() = default;
  CSymbol(const char* name, CValue* value);
  ~CSymbol();
  CSymbol(const CSymbol&) = delete;
  CSymbol& operator=(const CSymbol&) = delete;

  const std::string& getName() const { return name_; }
  int setName(const char* name);
  CValue* getDataValue() const { return value_; }
  // References the new value before unreferencing the old one.
  int setDataValue(CValue* value);
  int memSize() const { return static_cast<int>(name_.size()) + 12; }

 private:
  std::string name_;
  CValue* value_ = nullptr;
};

// Index 0 is the reserved entry "_NULL"; lookups never answer it.
class CSymbolTable {
 public:
  CSymbolTable();
  int findSymbol(const char* name) const;
  int addSymbol(const char* name, CValue* value);
  int delSymbol(const char* name);
  int deleteAll();
  // Out-of-range indices read null / "" and write nothing.
  CValue* getDataValue(int i) const;
  int setDataValue(int i, CValue* v);
  const char* getSymbolName(int i) const;
  int setSymbolName(int i, const char* name);
  bool isValidSymbolIndex(int i) const { return i > 0 && i < numSymbols(); }
  int numSymbols() const { return static_cast<int>(symbols_.size()); }
  int memSize() const;

 private:
  bool inside(int i) const { return i >= 0 && i < numSymbols(); }
  std::vector<std::unique_ptr<CSymbol>> symbols_;
};
