// Objects a file may name more than once (a back reference): each object read is held by one
// shared owner, so every holder that takes it shares that owner instead of deleting it twice.
#pragma once

#include <memory>

#include "sheetcore/runtime_class.h"

std::shared_ptr<tsObject> shared_read_object(tsObject* object);

template <class T>
std::shared_ptr<T> shared_read(T* object) {
  return std::static_pointer_cast<T>(shared_read_object(object));
}
