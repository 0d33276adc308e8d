// The readers of a name: the computations (position and chain) that read it, kept unordered
// until worksheet order is first asked for.
#pragma once

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "dep_names.h"

// A use: a computation of a position that read the name.
struct DepUse {
  Position* position;
  ActionChain* chain;
};

// Uses in worksheet order (then by chain); a bare position finds the first or last use of it.
struct DepUseLess {
  using is_transparent = void;
  PositionLess before;
  bool operator()(const DepUse& a, const DepUse& b) const {
    if (before(a.position, b.position)) return true;
    if (before(b.position, a.position)) return false;
    return std::less<ActionChain*>{}(a.chain, b.chain);
  }
  bool operator()(const DepUse& a, Position* b) const { return before(a.position, b); }
  bool operator()(Position* a, const DepUse& b) const { return before(a, b.position); }
};

struct DepUseHash {
  size_t operator()(const DepUse& u) const {
    const auto a = reinterpret_cast<uintptr_t>(u.position);
    const auto b = reinterpret_cast<uintptr_t>(u.chain);
    return std::hash<uintptr_t>{}(a ^ (b * 0x9e3779b97f4a7c15ULL));
  }
};
struct DepUseSame {
  bool operator()(const DepUse& a, const DepUse& b) const {
    return a.position == b.position && a.chain == b.chain;
  }
};

// The uses of one name. They are kept unordered until worksheet order is first asked for (a
// change to one of the name's definitions): a built-in that every definition reads and nobody
// defines never pays for an ordered insert among all its readers. Unordered, a name with few
// readers (most of them) keeps them in a short vector searched in place; more go to a hash set.
class DepUses {
 public:
  static constexpr size_t FEW = 16;
  bool empty() const { return ordered_.empty() && few_.empty() && (!many_ || many_->empty()); }
  void insert(const DepUse& use) {
    if (is_ordered_) {
      ordered_.insert(use);
    } else if (many_) {
      many_->insert(use);
    } else if (!contains(use)) {
      if (few_.size() < FEW) {
        few_.push_back(use);
        return;
      }
      many_ = std::make_unique<LooseSet>(few_.begin(), few_.end());
      many_->insert(use);
      few_ = {};
    }
  }
  void erase(const DepUse& use) {
    if (is_ordered_) {
      ordered_.erase(use);
    } else if (many_) {
      many_->erase(use);
    } else if (auto found = find_few(use); found != few_.end()) {
      *found = few_.back();
      few_.pop_back();
    }
  }
  bool contains(const DepUse& use) const {
    if (is_ordered_) return ordered_.count(use) != 0;
    if (many_) return many_->count(use) != 0;
    return find_few(use) != few_.end();
  }
  // In worksheet order (then by chain); from now on every use is inserted in order.
  const std::set<DepUse, DepUseLess>& ordered() {
    if (!is_ordered_) {
      ordered_.insert(few_.begin(), few_.end());
      if (many_) ordered_.insert(many_->begin(), many_->end());
      few_ = {};
      many_.reset();
      is_ordered_ = true;
    }
    return ordered_;
  }

 private:
  using LooseSet = std::unordered_set<DepUse, DepUseHash, DepUseSame>;
  std::vector<DepUse>::const_iterator find_few(const DepUse& use) const {
    return std::find_if(few_.begin(), few_.end(), [&](const DepUse& u) {
      return u.position == use.position && u.chain == use.chain;
    });
  }
  std::vector<DepUse>::iterator find_few(const DepUse& use) {
    const auto found = std::as_const(*this).find_few(use);
    return few_.begin() + (found - few_.cbegin());
  }

  std::set<DepUse, DepUseLess> ordered_;
  std::vector<DepUse> few_;
  std::unique_ptr<LooseSet> many_;
  bool is_ordered_ = false;
};
