// Modules and functions.
#include "flo2/module.h"

CModule::CModule() { clearAllTmpSlot(); }

CModule::~CModule() = default;

int CModule::setName(const char* name) {
  name_ = name ? name : "";
  return 0;
}

CValue* CModule::getDataValuefromSymbol(const char* name) const {
  const int i = findSymbol(name);
  return i ? symbols_.getDataValue(i) : nullptr;
}

int CModule::setDataValuefromSymbol(const char* name, CValue* v) {
  const int i = findSymbol(name);
  if (!i) return -1;
  return symbols_.setDataValue(i, v);
}

int CModule::getNextSlot() const {
  for (int i = 1; i < maxTemp; ++i)
    if (slots_[i] == -1) return i;
  return 0;
}

int CModule::findTmpSlot(int key) const {
  for (int i = 0; i < maxTemp; ++i)
    if (slots_[i] == key) return i;
  return 0;
}

void CModule::clearAllTmpSlot() {
  for (int& s : slots_) s = -1;
}

int CModule::addFunction(CModule* fn) {
  functions_.emplace_back(fn);
  return numFunctions() - 1;
}

CModule* CModule::findFunction(const char* name) const {
  if (!name) return nullptr;
  for (int i = numFunctions() - 1; i >= 0; --i)
    if (functions_[static_cast<size_t>(i)]->getName() == name)
      return functions_[static_cast<size_t>(i)].get();
  return nullptr;
}

CModule* CModule::functionAt(int i) const {
  return i >= 0 && i < numFunctions() ? functions_[static_cast<size_t>(i)].get() : nullptr;
}

int CModule::removeFunction(CModule* fn) {
  for (int i = numFunctions() - 1; i >= 0; --i) {
    CModule* f = functions_[static_cast<size_t>(i)].get();
    if (f == fn && fn->getName() == f->getName()) {
      functions_.erase(functions_.begin() + i);
      return i;
    }
  }
  return 0;
}

int CModule::deleteAllData() {
  for (int i = 1; i < numSymbols(); ++i) symbols_.setDataValue(i, nullptr);
  return 0;
}

int CModule::memSize() const {
  int size = static_cast<int>(name_.size()) + 2148;
  for (const auto& f : functions_) size += f->memSize();
  return size + (symbols_.memSize() - 20) + (code_.memSize() - 20);
}

CFunction::CFunction(const char* name, CModule* parent) : parent_(parent) { setName(name ? name : ""); }

int CFunction::addFormal(int symbol, int kind) {
  formals_.push_back({kind, symbol});
  return static_cast<int>(formals_.size()) - 1;
}
