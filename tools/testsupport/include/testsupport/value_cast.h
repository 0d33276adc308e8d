// A record pointer as the value pointer that built-ins take and give.
#pragma once

#include "values/views.h"

namespace ts::testing {

template <class R>
Anyval* value(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

}  // namespace ts::testing
