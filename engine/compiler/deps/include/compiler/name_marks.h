// Marks appended to a worksheet name to give it another meaning in the same name spaces:
// "-s-" read in symbolic mode, "-f-" read in function position, "-r-" and "-rf-" read under
// range-loop protection, "-rhs-" the right-side twin of an indexed name, "-re-" read under
// "-RAW_ERROR", "-md-" read under "-MATRIX_DEF". Marked names are ordinary texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "values/allocator.h"
#include "values/views.h"

#define TS_NAME_MARKS(X) \
  X(s, "-s-")            \
  X(f, "-f-")            \
  X(r, "-r-")            \
  X(rf, "-rf-")          \
  X(rhs, "-rhs-")        \
  X(re, "-re-")          \
  X(md, "-md-")

enum class NameMark : uint8_t {
#define TS_NAME_MARK_ENUM(key, text) key,
  TS_NAME_MARKS(TS_NAME_MARK_ENUM)
#undef TS_NAME_MARK_ENUM
};

// The mark's text.
const char* mark_text(NameMark mark);

// A new text of collectable memory: the text followed by the mark. Throws gc_alloc_failure.
const char* add_mark(ItsAllocator* gc, const char* text, NameMark mark);
// A new text without the trailing mark, or the very same pointer when the text does not end with
// it (callers compare pointers to learn whether a mark was taken off).
const char* strip_mark(ItsAllocator* gc, const char* text, NameMark mark);

// The length of the text without the trailing mark (its whole length when it has none).
size_t unmarked_length(std::string_view text, NameMark mark);

// A text without its trailing marks for a look-up (taken off in the order given): the text
// itself when it has none, else a copy in the object's own buffer (collected memory for a long
// name). For callees that do not keep the text they are given.
class UnmarkedName {
 public:
  UnmarkedName(ItsAllocator* gc, const char* text, std::initializer_list<NameMark> marks);
  UnmarkedName(const UnmarkedName&) = delete;
  UnmarkedName& operator=(const UnmarkedName&) = delete;
  const char* text() const { return text_; }

 private:
  char buffer_[64];
  const char* text_;
};

// A new identifier of the marked or unmarked name, with the given identifier's location code.
aIdentifier* add_mark(ItsAllocator* gc, const aIdentifier* id, NameMark mark);
aIdentifier* strip_mark(ItsAllocator* gc, const aIdentifier* id, NameMark mark);

// The same on any value: identifiers as above, every other value unchanged.
Anyval* add_mark_to_value(ItsAllocator* gc, Anyval* value, NameMark mark);
Anyval* strip_mark_from_value(ItsAllocator* gc, Anyval* value, NameMark mark);

// A name as the compile action reports it: "-md-", "-re-", "-r-" and "-rf-" stripped, in this
// order.
Anyval* unmark_reported_name(ItsAllocator* gc, Anyval* value);
