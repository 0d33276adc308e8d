// Kernel answers (symbolic expressions, the kernel's text) read back into value trees by the
// symbolic bridge's translator, made on first use and kept for the reader's life.
#pragma once

#include "values/views.h"

struct ITsxComponent;

class SymbolicAnswerReader {
 public:
  SymbolicAnswerReader() = default;
  SymbolicAnswerReader(const SymbolicAnswerReader&) = delete;
  SymbolicAnswerReader& operator=(const SymbolicAnswerReader&) = delete;
  ~SymbolicAnswerReader();

  // What the translator makes of the answer (an error value for a text it cannot read; any
  // value but a symbolic expression comes back as it is); null without an allocator or a
  // translator, or when the translation fails.
  sAnyval* read(ItsAllocator* gc, sAnyval* answer);

 private:
  ITsxComponent* translator_ = nullptr;
  bool tried_ = false;
};
