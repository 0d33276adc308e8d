// A snapshot enumerator for the IEnumXxx interfaces (Next, Skip, Reset, Clone).
#pragma once

#include <memory>
#include <vector>

#include "platform/com_object.h"

namespace ts::detail {

// Item: the element handed out by Next; hand_out(item) gives a copy that holds its own
// reference; release(item) undoes a snapshot copy.
template <class IEnum, class Item, Item (*hand_out)(const Item&), void (*release)(Item&)>
class Enumerator : public ComObject<Enumerator<IEnum, Item, hand_out, release>, IEnum> {
  struct Items {
    std::vector<Item> list;
    ~Items() {
      for (Item& item : list) release(item);
    }
  };

 public:
  // Takes the references held by `items`.
  explicit Enumerator(std::vector<Item> items) : items_(std::make_shared<Items>()) {
    items_->list = std::move(items);
  }

  HRESULT Next(uint32_t count, Item* out, uint32_t* fetched) override {
    if (fetched) *fetched = 0;
    if (!out || (count > 1 && !fetched)) return E_POINTER;
    uint32_t n = 0;
    for (; n < count && next_ < items_->list.size(); ++n, ++next_)
      out[n] = hand_out(items_->list[next_]);
    if (fetched) *fetched = n;
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(uint32_t count) override {
    const size_t left = items_->list.size() - next_;
    if (count > left) {
      next_ = items_->list.size();
      return S_FALSE;
    }
    next_ += count;
    return S_OK;
  }
  HRESULT Reset() override {
    next_ = 0;
    return S_OK;
  }
  HRESULT Clone(IEnum** copy) override {
    if (!copy) return E_POINTER;
    *copy = nullptr;
    try {
      ComPtr<Enumerator> clone = make_com<Enumerator>(items_, next_);
      return clone->QueryInterface(IEnum::iid, reinterpret_cast<void**>(copy));
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  Enumerator(std::shared_ptr<Items> items, size_t next) : items_(std::move(items)), next_(next) {}

 private:
  std::shared_ptr<Items> items_;
  size_t next_ = 0;
};

}  // namespace ts::detail
