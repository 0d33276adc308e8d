// The style bits of the platform's windows that the form controls drive (their standard values).
#pragma once

#include <cstdint>

namespace forms {

// Window styles.
inline constexpr uint32_t kWsChild = 0x40000000;
inline constexpr uint32_t kWsVisible = 0x10000000;
inline constexpr uint32_t kWsClipSiblings = 0x04000000;
inline constexpr uint32_t kWsClipChildren = 0x02000000;
inline constexpr uint32_t kWsBorder = 0x00800000;
inline constexpr uint32_t kWsVScroll = 0x00200000;
inline constexpr uint32_t kWsHScroll = 0x00100000;
inline constexpr uint32_t kWsExClientEdge = 0x00000200;
inline constexpr uint32_t kWsExNoParentNotify = 0x00000004;
inline constexpr uint32_t kWsExLeftScrollBar = 0x00004000;
inline constexpr uint32_t kInitialStyle = kWsChild | kWsVisible | kWsClipSiblings | kWsClipChildren;
inline constexpr uint32_t kInitialExStyle = kWsExClientEdge | kWsExNoParentNotify;

// Button styles.
inline constexpr uint32_t kBsPushButton = 0x0000;
inline constexpr uint32_t kBsAutoCheckBox = 0x0003;
inline constexpr uint32_t kBsAutoRadioButton = 0x0009;
inline constexpr uint32_t kBsTypeMask = 0x000F;
inline constexpr uint32_t kBsLeftText = 0x0020;

// Edit styles.
inline constexpr uint32_t kEsCenter = 0x0001;
inline constexpr uint32_t kEsRight = 0x0002;
inline constexpr uint32_t kEsMultiline = 0x0004;
inline constexpr uint32_t kEsUppercase = 0x0008;
inline constexpr uint32_t kEsLowercase = 0x0010;
inline constexpr uint32_t kEsPassword = 0x0020;
inline constexpr uint32_t kEsNumber = 0x2000;
inline constexpr uint32_t kEsReadOnly = 0x0800;
inline constexpr uint32_t kEsWantReturn = 0x1000;

// List box styles.
inline constexpr uint32_t kLbsNotify = 0x0001;
inline constexpr uint32_t kLbsSort = 0x0002;
inline constexpr uint32_t kLbsNoIntegralHeight = 0x0100;
inline constexpr uint32_t kLbsDisableNoScroll = 0x1000;

// Combo box styles.
inline constexpr uint32_t kCbsTypeBits = 0x0003;
inline constexpr uint32_t kCbsSort = 0x0100;

// Trackbar styles.
inline constexpr uint32_t kTbsAutoTicks = 0x0001;
inline constexpr uint32_t kTbsVert = 0x0002;
inline constexpr uint32_t kTbsTop = 0x0004;
inline constexpr uint32_t kTbsBoth = 0x0008;
inline constexpr uint32_t kTbsNoTicks = 0x0010;
inline constexpr uint32_t kTbsEnableSelRange = 0x0020;

}  // namespace forms
