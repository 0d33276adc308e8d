// A message a component gives about a step that it still completes (its data could not be read
// this time, so it sends what it had): the container that ran the step keeps the message with
// the step's results, and whoever shows those results shows the message with them.
#pragma once

#include <string>

#include "platform/unknown.h"

// Answered by a container that keeps step messages; `caller` is the reporting component.
struct ILWStepMessage : IUnknown {
  static constexpr IID iid = ts::make_guid("8D2E4B17-6A3C-4F59-B0E8-1C7A9D5F3E62");

  virtual HRESULT StepMessage(IUnknown* caller, const char* text) = 0;  // 3
};

// Answered by an evaluator that runs component steps for the engine.
struct ITsxStepMessage : IUnknown {
  static constexpr IID iid = ts::make_guid("2F9B6C43-8E1D-4A07-95C6-D4B3A7E0F158");

  // S_OK with the message of the last evaluation's step; S_FALSE when it gave none.
  virtual HRESULT GetStepMessage(std::string* text) = 0;  // 3
};
