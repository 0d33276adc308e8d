#include "compiler/name_marks.h"

#include <cstring>

#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace {

constexpr const char* MARK_TEXTS[] = {
#define TS_NAME_MARK_TEXT(key, text) text,
    TS_NAME_MARKS(TS_NAME_MARK_TEXT)
#undef TS_NAME_MARK_TEXT
};
constexpr std::string_view MARK_VIEWS[] = {
#define TS_NAME_MARK_VIEW(key, text) text,
    TS_NAME_MARKS(TS_NAME_MARK_VIEW)
#undef TS_NAME_MARK_VIEW
};

constexpr bool marks_end_with_a_dash() {
  for (std::string_view m : MARK_VIEWS)
    if (m.empty() || m.back() != '-') return false;
  return true;
}
static_assert(marks_end_with_a_dash(), "unmarked_length takes the last dash as compared");

// A new collectable text of the first n bytes of `a` followed by `b`.
const char* joined(ItsAllocator* gc, const char* a, size_t n, const char* b) {
  const size_t m = std::strlen(b);
  auto* text = static_cast<char*>(gc_alloc_checked(n + m + 1, gc));
  std::memcpy(text, a, n);
  std::memcpy(text + n, b, m + 1);
  return text;
}

aIdentifier* renamed(ItsAllocator* gc, const aIdentifier* id, const char* name) {
  return aIdentifier::mk(gc, name, id->_error);
}

const char* name_of(const aIdentifier* id) { return id->name() != nullptr ? id->name() : ""; }

}  // namespace

const char* mark_text(NameMark mark) { return MARK_TEXTS[static_cast<int>(mark)]; }

const char* add_mark(ItsAllocator* gc, const char* text, NameMark mark) {
  return joined(gc, text, std::strlen(text), mark_text(mark));
}

size_t unmarked_length(std::string_view text, NameMark mark) {
  // Every mark ends with "-": most names end otherwise.
  if (text.empty() || text.back() != '-') return text.size();
  const std::string_view m = MARK_VIEWS[static_cast<int>(mark)];
  if (text.size() < m.size()) return text.size();
  // A few characters: compared in place.
  const char* tail = text.data() + (text.size() - m.size());
  for (size_t k = 0; k + 1 < m.size(); ++k)
    if (tail[k] != m[k]) return text.size();
  return text.size() - m.size();
}

const char* strip_mark(ItsAllocator* gc, const char* text, NameMark mark) {
  const size_t n = unmarked_length(text, mark);
  return text[n] == '\0' ? text : joined(gc, text, n, "");
}

UnmarkedName::UnmarkedName(ItsAllocator* gc, const char* text,
                           std::initializer_list<NameMark> marks)
    : text_(text) {
  std::string_view rest = text;
  // Every mark ends with "-": most names end otherwise.
  if (rest.empty() || rest.back() != '-') return;
  for (NameMark mark : marks) rest = rest.substr(0, unmarked_length(rest, mark));
  const size_t n = rest.size();
  if (text[n] == '\0') return;
  if (n >= sizeof buffer_) {
    text_ = joined(gc, text, n, "");
    return;
  }
  std::memcpy(buffer_, text, n);
  buffer_[n] = '\0';
  text_ = buffer_;
}

aIdentifier* add_mark(ItsAllocator* gc, const aIdentifier* id, NameMark mark) {
  return renamed(gc, id, add_mark(gc, name_of(id), mark));
}

aIdentifier* strip_mark(ItsAllocator* gc, const aIdentifier* id, NameMark mark) {
  return renamed(gc, id, strip_mark(gc, name_of(id), mark));
}

Anyval* add_mark_to_value(ItsAllocator* gc, Anyval* value, NameMark mark) {
  if (!is_kind(value, Id)) return value;
  return reinterpret_cast<Anyval*>(add_mark(gc, as<aIdentifier>(value), mark));
}

Anyval* strip_mark_from_value(ItsAllocator* gc, Anyval* value, NameMark mark) {
  if (!is_kind(value, Id)) return value;
  return reinterpret_cast<Anyval*>(strip_mark(gc, as<aIdentifier>(value), mark));
}

Anyval* unmark_reported_name(ItsAllocator* gc, Anyval* value) {
  if (!is_kind(value, Id)) return value;
  // The marks come off the text one after the other; one new identifier carries the result.
  const aIdentifier* id = as<aIdentifier>(value);
  const char* text = name_of(id);
  for (NameMark mark : {NameMark::md, NameMark::re, NameMark::r, NameMark::rf})
    text = strip_mark(gc, text, mark);
  return reinterpret_cast<Anyval*>(renamed(gc, id, text));
}
