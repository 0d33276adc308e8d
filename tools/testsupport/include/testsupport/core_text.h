// Core-language values as text, for tests of the engine compiler: lists and numbers as in the
// value text form, the core forms as lists headed by their "%" name:
//   (%apply f a ...)   (%lambda (p ...) body :size n :flags 0x.. :locals (l ...))
//   (%let (defn ...) body :envsize n)   (%ifblock (pair ...) otherwise)   (%opcode F c t e)
//   (%localassign t v)  (%while t b)  (%for v r b [stop])  (%sequence s ...)
//   (%subscript m (i ...))  (%literal x)  %break  %continue  (%onerror x h)  (%return x)
//   (%vectorize x)  (%symeval F x)  (%numeval x)  (%popmode x)  (%pair a b)  (%united v u)
//   (%symswitch s n)  (%symexpr "text")  (%function "name")  (%big texts number)  [r x c]
//   (%range first next last)
// Errors are <key @location #argument> (zero parts left out). With `locations`, lists,
// identifiers, applications and subscripts carry @location when it is not 0. A lambda's size is
// shown when it differs from its parameter count.
#pragma once

#include <string>

#include "values/records.h"

namespace ts::testing {

std::string core_text(const sAnyval* value, bool locations = false);

}  // namespace ts::testing
