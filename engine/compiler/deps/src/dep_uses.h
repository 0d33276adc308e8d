// The readers of a name: the computations (position and chain) that read it, kept unordered
// until worksheet order is first asked for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "dep_names.h"

// A use: a computation (of its position) that read the name.
struct DepUse {
  ActionChain* chain;
  Position* position() const { return chain->position(); }
};

// Uses in worksheet order (then by chain); a bare position finds the first or last use of it.
struct DepUseLess {
  using is_transparent = void;
  PositionLess before;
  bool operator()(const DepUse& a, const DepUse& b) const {
    if (before(a.position(), b.position())) return true;
    if (before(b.position(), a.position())) return false;
    return std::less<ActionChain*>{}(a.chain, b.chain);
  }
  bool operator()(const DepUse& a, Position* b) const { return before(a.position(), b); }
  bool operator()(Position* a, const DepUse& b) const { return before(a, b.position()); }
};

// Many uses, unordered: open addressing over the chains; an erased entry's hole is closed by
// moving the entries after it back (no markers of erased entries).
class DepUseSet {
 public:
  bool contains(const DepUse& use) const {
    if (slots_.empty()) return false;
    for (size_t i = home(use);; i = next(i)) {
      if (slots_[i].chain == nullptr) return false;
      if (same(slots_[i], use)) return true;
    }
  }
  void insert(const DepUse& use) {
    if (2 * (size_ + 1) > slots_.size()) grow();
    size_t i = home(use);
    for (; slots_[i].chain != nullptr; i = next(i))
      if (same(slots_[i], use)) return;
    slots_[i] = use;
    ++size_;
  }
  void erase(const DepUse& use) {
    if (slots_.empty()) return;
    size_t i = home(use);
    for (; !same(slots_[i], use); i = next(i))
      if (slots_[i].chain == nullptr) return;
    for (size_t j = next(i); slots_[j].chain != nullptr; j = next(j)) {
      // The entry at j stays when its home lies cyclically in (i, j].
      const size_t k = home(slots_[j]);
      if (i <= j ? (i < k && k <= j) : (i < k || k <= j)) continue;
      slots_[i] = slots_[j];
      i = j;
    }
    slots_[i] = DepUse{nullptr};
    --size_;
  }
  bool empty() const { return size_ == 0; }
  template <class F>
  void each(F&& f) const {
    for (const DepUse& u : slots_)
      if (u.chain != nullptr) f(u);
  }

 private:
  static bool same(const DepUse& a, const DepUse& b) { return a.chain == b.chain; }
  size_t home(const DepUse& use) const {
    // The address is aligned: the high bits of a product spread it over the slots.
    uint64_t h = reinterpret_cast<uintptr_t>(use.chain) * 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 31;
    return static_cast<size_t>(h) & (slots_.size() - 1);
  }
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  void grow() {
    std::vector<DepUse> old(std::max<size_t>(32, 2 * slots_.size()), DepUse{nullptr});
    old.swap(slots_);
    size_ = 0;
    for (const DepUse& u : old)
      if (u.chain != nullptr) insert(u);
  }

  std::vector<DepUse> slots_;  // a power of two, at most half full; an empty slot has no chain
  size_t size_ = 0;
};

// The uses of one name. They are kept unordered until worksheet order is first asked for (a
// change to one of the name's definitions): a built-in that every definition reads and nobody
// defines never pays for an ordered insert among all its readers. Unordered, a name with few
// readers (most of them) keeps them in a short array searched in place; more go to a hash set.
// Ordered, they are one sorted array.
class DepUses {
 public:
  static constexpr size_t FEW = 16;
  bool empty() const { return list_.empty() && (!many_ || many_->empty()); }
  void insert(const DepUse& use) {
    if (is_ordered_) {
      DepUse* at = lower_bound(use);
      if (at == list_.end() || !same(*at, use)) list_.insert(at, use);
    } else if (many_) {
      many_->insert(use);
    } else if (!contains(use)) {
      if (list_.size() < FEW) {
        list_.push_back(use);
        return;
      }
      many_ = std::make_unique<DepUseSet>();
      for (const DepUse& u : list_) many_->insert(u);
      many_->insert(use);
      list_.clear();
    }
  }
  void erase(const DepUse& use) {
    if (is_ordered_) {
      DepUse* at = lower_bound(use);
      if (at != list_.end() && same(*at, use)) list_.erase(at);
    } else if (many_) {
      many_->erase(use);
    } else if (DepUse* found = find_few(use); found != list_.end()) {
      *found = list_.back();
      list_.erase(list_.end() - 1);
    }
  }
  bool contains(const DepUse& use) const {
    if (is_ordered_) {
      const DepUse* at = const_cast<DepUses*>(this)->lower_bound(use);
      return at != list_.end() && same(*at, use);
    }
    if (many_) return many_->contains(use);
    return const_cast<DepUses*>(this)->find_few(use) != list_.end();
  }
  // In worksheet order (then by chain); from now on every use is inserted in order.
  std::span<const DepUse> ordered() {
    if (!is_ordered_) {
      std::vector<DepUse> all(list_.begin(), list_.end());
      if (many_) many_->each([&](const DepUse& u) { all.push_back(u); });
      std::sort(all.begin(), all.end(), DepUseLess{});
      list_.clear();
      for (const DepUse& use : all) list_.push_back(use);
      many_.reset();
      is_ordered_ = true;
    }
    return {list_.begin(), list_.end()};
  }

 private:
  static bool same(const DepUse& a, const DepUse& b) { return a.chain == b.chain; }
  DepUse* lower_bound(const DepUse& use) {
    return std::lower_bound(list_.begin(), list_.end(), use, DepUseLess{});
  }
  DepUse* find_few(const DepUse& use) {
    return std::find_if(list_.begin(), list_.end(), [&](const DepUse& u) { return same(u, use); });
  }

  InlineVector<DepUse, 1> list_;
  std::unique_ptr<DepUseSet> many_;
  bool is_ordered_ = false;
};
