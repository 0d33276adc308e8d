// The 3-D plot control's identity: the class a worksheet makes for every 3-D plot.
#pragma once

#include "lwfc/component_class.h"
#include "platform/guid.h"

inline constexpr ComponentClass kPlot3DControlClass{"273E49A5-02DE-11D1-9AE9-0000C008720B", "Orvantis.Plot3D.1"};

// The message a plot puts on its region when the user stopped its drawing (a message key).
inline constexpr const char* kPlot3DRenderingInterrupted = "Plot3DRenderingInterrupted";
// The error of a worksheet plot given other than one value (a message key).
inline constexpr const char* kPlot3DOneArgument = "Plot3DOneArgument";
