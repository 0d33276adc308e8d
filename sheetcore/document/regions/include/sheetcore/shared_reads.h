// Objects a file may name more than once (a back reference): each object read is held by one
// shared owner, so every holder that takes it shares that owner instead of deleting it twice.
// Objects made only for one write leave the archive's map after it.
#pragma once

#include <memory>

#include "sheetcore/runtime_class.h"

class tsArchive;

std::shared_ptr<tsObject> shared_read_object(tsObject* object);

// Writes an object made only for this write; it leaves the archive's map afterwards, so that
// a later object at the same address is not taken for it.
void write_temporary(tsArchive& ar, const tsObject& object);

template <class T>
std::shared_ptr<T> shared_read(T* object) {
  return std::static_pointer_cast<T>(shared_read_object(object));
}
