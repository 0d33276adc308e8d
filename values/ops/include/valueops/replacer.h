// Templates in the value text form filled in with values: every placeholder %replace0,
// %replace1, ... (read as -replaceN) stands for the first, second, ... value handed over.
// Values are used as they are, never copied; one value may appear at several places.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// The value with identifiers replaced. With a names list (strings or identifiers), an
// identifier whose name equals the k-th name becomes the k-th value; without one, a
// placeholder -replaceN becomes the N-th value (0-based). A missing value gives null. Lists
// are always rebuilt (error field 0); a pair is rebuilt only when a half changed; every other
// value comes back unchanged.
Anyval* Substitute(ItsAllocator* gc, Anyval* value, aList* values, aList* names);

// Reads the template's first item (parseAnyval) and substitutes placeholders from the list.
// A malformed template gives null.
Anyval* tsReplacer(ItsAllocator* gc, const char* text, aList* values);
// The same with the count values that follow (Anyval*), first first.
Anyval* tsReplacer(ItsAllocator* gc, const char* text, int count, ...);
// Substitute.
Anyval* tsReplacer(ItsAllocator* gc, Anyval* value, aList* values, aList* names);
// Placeholders of the value substituted from the chain made into a list.
Anyval* tsReplacer(ItsAllocator* gc, Anyval* value, Cons* values);

// Table entry "-tsReplacer": the first argument, a string, is the template ("must be string"
// on argument 1 otherwise); the others fill its placeholders. Any failure while reading or
// substituting, and a template that gives no value, answer "invalid arguments".
Anyval* tsReplacer(XfnCallContext* ctx, int32_t count, Anyval** args);

// Matches the value against the pattern text (read with parseAnyval): a list matches a list
// of the same length whose elements match, each element result counting when IsTrue; two
// numbers give the equality operator's result; the identifier %replace matches anything;
// another identifier matches an identifier whose name is equal (the equality operator on the
// two names); anything else gives 0. Results 1 and 0 are the shared numbers.
Anyval* MatchesPattern(XfnCallContext* ctx, ItsAllocator* gc, const char* pattern, Anyval* value);

// True when some element of the chain is DeepEquals to the value.
bool IsInList(Anyval* value, Cons* list);
// Every element of `from`, front first, not yet in `into` is put in a new cell in front of
// `into`; the grown chain (new elements in reverse order of `from`).
Cons* UniqueifyList(ItsAllocator* gc, Cons* from, Cons* into);

// The variadic tsReplacer with a fixed allocator.
class Replacer {
 public:
  explicit Replacer(ItsAllocator* gc) : gc_(gc) {}
  Replacer(const Replacer&) = default;
  Replacer& operator=(const Replacer&) = default;

  // tsReplacer(gc, text, count, values ...).
  Anyval* Replace(const char* text, int count, ...);

 private:
  ItsAllocator* gc_;
};
