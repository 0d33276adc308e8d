// Colours of pixels as the view tests read them: red | green << 8 | blue << 16.
#pragma once

#include <cstdint>

inline constexpr uint32_t kBlack = 0;
inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlue = 0xFF0000;
