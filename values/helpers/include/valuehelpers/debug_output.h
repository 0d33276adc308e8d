// The engine's debug output: a line-buffered stream for developers, and the client of an
// outside debug sink object ("TsryDebug.TsryDebugAuto") that is told about engine objects.
//
// Text written to the stream is kept while the "DebuggingOutput" switch (Preferences, read once;
// off when absent) is on, and dropped otherwise; each complete line, its line feed included,
// goes to standard error. Nothing is written by default.
#pragma once

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/dispatch.h"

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

// Client of the outside debug sink. Each notification first makes sure the sink exists and
// answers 0 without it; with it, the call is handed to a dispatch step that calls nothing and
// answers 0.
class TsryDebugInterface {
 public:
  virtual int NotifyCreation(intptr_t value) = 0;
  virtual int NotifyDestruction(intptr_t value) = 0;
  virtual int OutPutDebugString(intptr_t value) = 0;

 protected:
  ~TsryDebugInterface() = default;
};

class ImplTsryDebugInterface final : public TsryDebugInterface {
 public:
  // Creation attempts before giving up for the life of the process.
  static constexpr int MAX_ATTEMPTS = 10;

  ImplTsryDebugInterface() = default;
  ~ImplTsryDebugInterface();
  ImplTsryDebugInterface(const ImplTsryDebugInterface&) = delete;
  ImplTsryDebugInterface& operator=(const ImplTsryDebugInterface&) = delete;

  int NotifyCreation(intptr_t value) override;
  int NotifyDestruction(intptr_t value) override;
  int OutPutDebugString(intptr_t value) override;

  int attempts() const { return attempts_; }
  bool created() const { return created_; }
  // Tests: releases the sink and forgets the attempts.
  void reset();

 private:
  bool ensure_sink();
  int dispatch(const char* member, intptr_t value);

  CLSID clsid_{};
  IDispatch* sink_ = nullptr;
  int attempts_ = 0;
  bool created_ = false;
};

// The process's sink client.
ImplTsryDebugInterface& debug_sink_client();
