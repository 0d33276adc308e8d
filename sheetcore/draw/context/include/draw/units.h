// Conversions between the metric and English mapping units of pictures and device pixels.
#pragma once

#include <cstdint>

#include "draw/gdi_records.h"

enum MapMode : int32_t {
  MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
  MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8,
};

// a * b / c rounded half away from zero; -1 on overflow or for c = 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);
// Units per inch of the metric and English modes; 0 for the others.
int32_t units_per_inch(int32_t map_mode);

// Points in a mode's units to pixels of a device of the resolutions (y grows up in those
// modes, so its sign turns); other modes are taken as pixels. 0 when a resolution is 0 or a
// value overflows, else 1.
int logical_to_device(int32_t map_mode, int dpi_x, int dpi_y, DEVPOINT* points, int count);
int device_to_logical(int32_t map_mode, int dpi_x, int dpi_y, DEVPOINT* points, int count);
// Screen pixels (96 per inch) to HIMETRIC, truncated toward zero.
void screen_pixels_to_himetric(int32_t* x, int32_t* y);
