// A record pointer as the value pointer of the value model (views and records share layouts).
#pragma once

#include "values/views.h"

namespace symbridge {

template <class R>
Anyval* value_of(R* record) {
  return reinterpret_cast<Anyval*>(record);
}

}  // namespace symbridge
