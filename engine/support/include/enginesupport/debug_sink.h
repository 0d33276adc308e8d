// The client of an outside debug sink object ("TsryDebug.TsryDebugAuto") that the engine tells
// about its objects.
#pragma once

#include <cstdint>

#include "platform/dispatch.h"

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
