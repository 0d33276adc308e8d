#include "rescenter/book_stack.h"

namespace rc {

void CBookStack::Push(CBookStackEntry entry) {
  entries_.push_back(std::move(entry));
}

bool CBookStack::Pop() {
  if (entries_.empty()) return false;
  entries_.pop_back();
  return true;
}

const CBookStackEntry* CBookStack::At(int from_top) const {
  if (from_top < 0 || from_top >= Count()) return nullptr;
  return &entries_[entries_.size() - 1 - static_cast<size_t>(from_top)];
}

}  // namespace rc
