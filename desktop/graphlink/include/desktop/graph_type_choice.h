// The choice of a graph's axis type and plot type that the program lends the graph wizard's
// statistics page through its host's site services: the statistics program's list of the types
// it draws.
#pragma once

#include <string>

#include "platform/unknown.h"

class QWidget;

struct IGraphTypeChoice : IUnknown {
  static constexpr IID iid = ts::make_guid("9B41E7D2-5C83-4A6F-B0D8-17E2C94A3F60");

  // Whether there is something to choose with (the statistics program is found).
  virtual bool CanChooseGraphType() = 0;
  // Asks for the types, starting from `axis` and `plot`: S_OK with the chosen texts, S_FALSE
  // (texts unchanged) when the user cancelled.
  virtual HRESULT ChooseGraphType(std::string* axis, std::string* plot, QWidget* parent) = 0;
};
