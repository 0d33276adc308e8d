// The test control's identity and the names the tests use.
#pragma once

#include "platform/guid.h"

inline constexpr CLSID CLSID_TestScaleControl = ts::make_guid("5D3C8E21-7A4B-4F6C-9E12-3B8A6D0F1C47");
inline constexpr const char* PROGID_TestScaleControl = "TsTest.ScaleControl.1";
// Its display-name key in the worksheet marker.
inline constexpr const char* NAME_TestScaleControl = "Test scale control";
// Context-menu commands.
inline constexpr unsigned kScaleResetClicks = 100;
inline constexpr unsigned kScaleDoubleGain = 101;
