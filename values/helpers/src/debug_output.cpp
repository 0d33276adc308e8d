#include "valuehelpers/debug_output.h"

#include <cstdio>

#include "platform/class_table.h"
#include "valuehelpers/registry_dword.h"

namespace {

struct DebugState {
  int switch_value = read_registry_dword("Preferences", "DebuggingOutput", 0);
  int destination = 0;
  dbgOutBuf buffer;
  std::ostream stream{&buffer};
};

DebugState& state() {
  static DebugState s;
  return s;
}

void restart(int switch_value) {
  DebugState& s = state();
  s.switch_value = switch_value;
  s.destination = 0;
  s.stream.clear();
  s.buffer.discard();
}

}  // namespace

dbgOutBuf::int_type dbgOutBuf::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (state().switch_value == 0) return c;
  line_ += traits_type::to_char_type(c);
  if (c == '\n') {
    std::fwrite(line_.data(), 1, line_.size(), stderr);
    std::fflush(stderr);
    line_.clear();
  }
  return c;
}

std::ostream& debug_output() { return state().stream; }

void set_debug_destination(int destination) { state().destination = destination; }
int debug_destination() { return state().destination; }

int debug_switch() { return state().switch_value; }
void set_debug_switch(int value) { restart(value); }
void reload_debug_switch() { restart(read_registry_dword("Preferences", "DebuggingOutput", 0)); }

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
