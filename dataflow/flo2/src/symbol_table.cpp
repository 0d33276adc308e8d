// Symbols and the symbol table.
#include "flo2/symbol_table.h"

#include <cstring>

#include "flowvalues/value.h"

CSymbol::CSymbol(const char* name, CValue* value) : name_(name ? name : "") { setDataValue(value); }

CSymbol::~CSymbol() { setDataValue(nullptr); }

int CSymbol::setName(const char* name) {
  name_ = name ? name : "";
  return 0;
}

int CSymbol::setDataValue(CValue* value) {
  if (value) value->reference();
  CValue* old = value_;
  value_ = value;
  if (old) old->unreference();
  return 0;
}

CSymbolTable::CSymbolTable() { symbols_.push_back(std::make_unique<CSymbol>("_NULL", nullptr)); }

int CSymbolTable::findSymbol(const char* name) const {
  if (!name) return 0;
  for (int i = numSymbols() - 1; i > 0; --i)
    if (symbols_[static_cast<size_t>(i)]->getName() == name) return i;
  return 0;
}

int CSymbolTable::addSymbol(const char* name, CValue* value) {
  if (const int i = findSymbol(name)) return i;
  symbols_.push_back(std::make_unique<CSymbol>(name, value));
  return numSymbols() - 1;
}

int CSymbolTable::delSymbol(const char* name) {
  const int i = findSymbol(name);
  if (i > 0) symbols_.erase(symbols_.begin() + i);
  return i;
}

int CSymbolTable::deleteAll() {
  symbols_.clear();
  return 0;
}

CValue* CSymbolTable::getDataValue(int i) const {
  return inside(i) ? symbols_[static_cast<size_t>(i)]->getDataValue() : nullptr;
}

int CSymbolTable::setDataValue(int i, CValue* v) {
  if (!inside(i)) return -1;
  return symbols_[static_cast<size_t>(i)]->setDataValue(v);
}

const char* CSymbolTable::getSymbolName(int i) const {
  return inside(i) ? symbols_[static_cast<size_t>(i)]->getName().c_str() : "";
}

int CSymbolTable::setSymbolName(int i, const char* name) {
  if (!inside(i)) return -1;
  return symbols_[static_cast<size_t>(i)]->setName(name);
}

int CSymbolTable::memSize() const {
  int size = 20;
  for (const auto& s : symbols_) size += s->memSize();
  return size;
}
