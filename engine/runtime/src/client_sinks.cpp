#include "runtime/client_sinks.h"

#include <algorithm>

ClientSinks::Held::Held(const std::vector<ICEngClient*>& sinks) : count_(sinks.size()) {
  if (count_ <= INLINE) {
    std::copy(sinks.begin(), sinks.end(), inline_);
    data_ = inline_;
  } else {
    more_ = sinks;
    data_ = more_.data();
  }
  for (size_t k = 0; k < count_; ++k) data_[k]->AddRef();
}

ClientSinks::Held::~Held() {
  for (size_t k = 0; k < count_; ++k) data_[k]->Release();
}

void ClientSinks::refresh(const ts::ConnectionPoint& point) {
  // The count is read first: a change while the list is read makes the next notification read
  // it again.
  const uint64_t changes = point.changes();
  sinks_.clear();
  for (const ts::ComPtr<ICEngClient>& sink : point.sinks<ICEngClient>()) sinks_.push_back(sink.Get());
  changes_ = changes;
  known_ = true;
}
