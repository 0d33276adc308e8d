#include "compbase/ports.h"

bool CLWInPorts::Recv(int32_t n, CLWDataValue& value) {
  ILWQueueInput* q = queue(n);
  if (q == nullptr || value.IsValid() || q->IsReady() != S_OK) return false;
  ILWDataType* data = nullptr;
  if (FAILED(q->Get(&data)) || data == nullptr) return false;
  value.Attach(data);
  data->Release();
  return true;
}

bool CLWOutPorts::Send(int32_t n, CLWDataValue& value) {
  ILWQueueOutput* q = queue(n);
  if (q == nullptr || !value.IsValid()) return false;
  // The queue takes the reference (and releases a value it does not store).
  return SUCCEEDED(q->Put(value.Detach()));
}
