#include "platform/free_heap.h"

#include <malloc.h>

bool give_back_free_heap() {
  // No padding kept at the top of the heap either: an allocation that needs it asks again.
  return malloc_trim(0) != 0;
}
