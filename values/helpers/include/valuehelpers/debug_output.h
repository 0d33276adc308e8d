// The engine's debug output: a line-buffered stream for developers. It stays beside the values
// because the symbolic bridge reports its parse errors to it as well; the client of the outside
// debug sink is the engine's (enginesupport/debug_sink.h).
//
// Text written to the stream is kept while the "DebuggingOutput" switch (Preferences, read once;
// off when absent) is on, and dropped otherwise; each complete line, its line feed included,
// goes to standard error. Nothing is written by default.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

// The stream buffer behind the debug stream: collects the current line.
class dbgOutBuf final : public std::streambuf {
 public:
  // Drops the current line.
  void discard() { line_.clear(); }

 protected:
  int_type overflow(int_type c) override;

 private:
  std::string line_;
};

// The process's debug stream.
std::ostream& debug_output();

// The engine's trace target (set when the engine initialises). Lines go to standard error
// whatever it is; it is kept for the engine's own use.
void set_debug_destination(int destination);
int debug_destination();

// The "DebuggingOutput" switch as read (on first use) from the settings.
int debug_switch();
// Tests: sets the switch, or with reload re-reads it from the settings; both empty the
// current line and reset the destination to 0.
void set_debug_switch(int value);
void reload_debug_switch();
