// Persistent classes whose objects a file creates through a function of their own (regions in
// their counted form, nodes with a node-type word) rather than a default constructor.
#pragma once

#include "sheetcore/runtime_class.h"

#define TS_IMPLEMENT_SERIAL_MADE(cls, unique, base, schema, make)                                 \
  tsObject* cls::tsCreateObject() { return make; }                                               \
  tsRuntimeClass cls::tsclass##cls = {unique, #cls, static_cast<int32_t>(sizeof(cls)), schema,    \
                                      0, 0, &cls::tsCreateObject, &base::tsclass##base, nullptr, \
                                      0, nullptr};                                               \
  static TSX_CLASSINIT ts_classinit_##cls(&cls::tsclass##cls)
