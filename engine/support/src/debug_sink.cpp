#include "enginesupport/debug_sink.h"

#include "platform/class_table.h"

ImplTsryDebugInterface::~ImplTsryDebugInterface() { reset(); }

void ImplTsryDebugInterface::reset() {
  if (sink_ != nullptr) sink_->Release();
  sink_ = nullptr;
  created_ = false;
  attempts_ = 0;
}

bool ImplTsryDebugInterface::ensure_sink() {
  if (!created_ && attempts_ < MAX_ATTEMPTS) {
    ++attempts_;
    void* object = nullptr;
    if (SUCCEEDED(ts::clsid_from_progid("TsryDebug.TsryDebugAuto", &clsid_)) &&
        SUCCEEDED(CoCreateInstance(clsid_, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                   IDispatch::iid, &object)) &&
        object != nullptr) {
      sink_ = static_cast<IDispatch*>(object);
      created_ = true;
    }
  }
  return created_;
}

int ImplTsryDebugInterface::dispatch(const char*, intptr_t) { return 0; }

int ImplTsryDebugInterface::NotifyCreation(intptr_t value) {
  return ensure_sink() ? dispatch("NotifyCreation", value) : 0;
}

int ImplTsryDebugInterface::NotifyDestruction(intptr_t value) {
  return ensure_sink() ? dispatch("NotifyDestruction", value) : 0;
}

int ImplTsryDebugInterface::OutPutDebugString(intptr_t value) {
  return ensure_sink() ? dispatch("OutPutDebugString", value) : 0;
}

ImplTsryDebugInterface& debug_sink_client() {
  static ImplTsryDebugInterface client;
  return client;
}
