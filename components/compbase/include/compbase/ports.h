// The input and output ports of a component: the queues the container attaches, one a port.
#pragma once

#include <cstdint>
#include <vector>

#include "compbase/data_value.h"
#include "lwfc/exec_interfaces.h"

template <class Queue>
class CLWPorts {
 public:
  int32_t GetSize() const { return static_cast<int32_t>(queues_.size()); }
  // Ports beyond the new size lose their queues.
  void SetSize(int32_t count) { queues_.resize(count < 0 ? 0 : static_cast<size_t>(count)); }
  bool IsConnected(int32_t n) const { return queue(n) != nullptr; }
  // An input port with a value waiting; an output port free to take one.
  bool IsReady(int32_t n) const {
    Queue* q = queue(n);
    return q != nullptr && q->IsReady() == S_OK;
  }
  // False when one of the first `examined` ports is connected but not ready; `connected` says
  // whether any of them is connected.
  bool ConnectedReady(bool& connected, int32_t examined = INT32_MAX) const {
    connected = false;
    for (int32_t n = 0; n < GetSize() && n < examined; ++n) {
      if (!IsConnected(n)) continue;
      if (!IsReady(n)) return false;
      connected = true;
    }
    return true;
  }
  // False when the port does not exist.
  bool Attach(int32_t n, Queue* queue) {
    if (n < 0 || n >= GetSize()) return false;
    queues_[static_cast<size_t>(n)] = queue;
    return true;
  }

 protected:
  Queue* queue(int32_t n) const {
    return n >= 0 && n < GetSize() ? queues_[static_cast<size_t>(n)].Get() : nullptr;
  }

 private:
  std::vector<ts::ComPtr<Queue>> queues_;
};

class CLWInPorts : public CLWPorts<ILWQueueInput> {
 public:
  // The object waiting on port n into the empty `value`; false when none waits.
  bool Recv(int32_t n, CLWDataValue& value);
};

class CLWOutPorts : public CLWPorts<ILWQueueOutput> {
 public:
  // The object of `value` (left empty) into port n's queue; false without a queue or data.
  bool Send(int32_t n, CLWDataValue& value);
};
