#include "valuehelpers/list_operations.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <iterator>
#include <string_view>

#include "gcext/gc_containers.h"

#include "valuehelpers/value_kinds.h"

namespace {

// Sorted, for the binary search.
constexpr std::string_view kFileOutputFunctions[] = {
    "VIEW",      "VIEW_HLS",  "VIEW_HSV",  "VIEW_PSEUDO", "VIEW_RGB", "WRITE",
    "WRITEBIN",  "WRITEBMP",  "WRITEPRN",  "WRITERAW",    "WRITERGB", "WRITEWAV",
    "WRITE_BMP", "WRITE_HLS", "WRITE_HSV", "WRITE_RGB",
};
static_assert(std::size(kFileOutputFunctions) == 16);

bool is_error(const sAnyval* v) { return is_kind(v, Err); }

}  // namespace

Anyval* cons_nth(const sCons* chain, int position) {
  for (; chain != nullptr && position > 0; --position) chain = chain->_tl;
  return chain != nullptr ? static_cast<Anyval*>(chain->_hd) : nullptr;
}

Cons* cons_reverse_copy(ItsAllocator* gc, const sCons* chain) {
  Cons* reversed = nullptr;
  for (; chain != nullptr; chain = chain->_tl) reversed = Cons::mk(gc, static_cast<Anyval*>(chain->_hd), reversed);
  return reversed;
}

Cons* cons_reverse_in_place(Cons* chain) {
  Cons* reversed = nullptr;
  while (chain != nullptr) {
    Cons* next = chain->tl();
    chain->_tl = reversed;
    reversed = chain;
    chain = next;
  }
  return reversed;
}

aList* make_list_from_array(ItsAllocator* gc, int error, int count, Anyval* const* values) {
  Cons* cells = nullptr;
  for (int k = count; k-- > 0;) cells = Cons::mk(gc, values[k], cells);
  return aList::mk(gc, cells, error);
}

aList* make_list(ItsAllocator* gc, int error, int count, ...) {
  ts::gc_vector<Anyval*> values;
  values.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  va_list args;
  va_start(args, count);
  for (int k = 0; k < count; ++k) values.push_back(va_arg(args, Anyval*));
  va_end(args);
  return make_list_from_array(gc, error, count > 0 ? count : 0, values.data());
}

bool pair_has_error(const sAnyval* pair) {
  if (!is_kind(pair, APair)) return false;
  const auto* p = reinterpret_cast<const sPair*>(pair);
  return p->_first == nullptr || p->_second == nullptr || is_error(p->_first) || is_error(p->_second);
}

Anyval* pair_first_error(const sAnyval* pair) {
  if (!is_kind(pair, APair)) return nullptr;
  const auto* p = reinterpret_cast<const sPair*>(pair);
  if (is_error(p->_first)) return static_cast<Anyval*>(p->_first);
  if (is_error(p->_second)) return static_cast<Anyval*>(p->_second);
  return nullptr;
}

bool is_file_output_function(const char* name) {
  return name != nullptr &&
         std::binary_search(std::begin(kFileOutputFunctions), std::end(kFileOutputFunctions), std::string_view(name));
}

void relink_to_column_order(int rows, int cols, Cons* first) {
  if (rows < 2 || cols < 2 || list_length(first) < int64_t{rows} * cols) return;
  // The current cell of each group; the table is scanned, so the cells stay alive.
  ts::gc_vector<Cons*> group(static_cast<size_t>(rows));
  Cons* cell = first;
  for (int g = 0; g < rows; ++g) {
    group[static_cast<size_t>(g)] = cell;
    for (int k = 0; k < cols; ++k) cell = cell->tl();
  }
  for (int pass = 0; pass < cols; ++pass) {
    const bool last = pass == cols - 1;
    // The first group's next cell, taken before its cell is relinked.
    Cons* next_first = group[0]->tl();
    for (int g = 0; g < rows; ++g) {
      Cons* current = group[static_cast<size_t>(g)];
      Cons* following = current->tl();
      current->_tl = g + 1 < rows ? group[static_cast<size_t>(g) + 1] : (last ? nullptr : next_first);
      group[static_cast<size_t>(g)] = following;
    }
  }
}
