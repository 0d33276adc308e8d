#include "valuehelpers/debug_output.h"

#include <cstdio>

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
