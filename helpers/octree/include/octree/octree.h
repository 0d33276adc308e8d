// The octree colour quantiser "Orvantis.OCTree" and its colour table
// "Orvantis.OCTREE.ColorTable": colours or whole bitmaps in, a palette of at most the
// maximum number of colours out.
#pragma once

#include <cstdint>

#include "dib/dib_types.h"
#include "platform/dispatch.h"
#include "platform/unknown.h"
#include "values/quantiser_interface.h"

// A bitmap to quantise: the header, its colour table (or, for bit fields, the three mask
// words) and its pixel rows of ((width * bits + 31) / 32) * 4 bytes each.
struct MYBITMAP {
  BITMAPINFOHEADER header;
  const RGBQUAD* colors;
  const uint8_t* bits;
};

// The palette in task memory: version 0x300, the entry count and that many entries.
using MYLOGPALETTE = LOGPALETTE;

using IOCTree = IOCTreeOf<MYBITMAP, MYLOGPALETTE, IDispatch>;

// Dispatch ids 1 palNumColors, 2 palPalEntries, 3 GetLogPalette.
struct IColorTable : IDispatch {
  static constexpr IID iid = ts::make_guid("6835B9C7-0235-11D3-989E-00104B38A38C");
  using Base = IDispatch;

  virtual HRESULT get_palNumColors(int16_t* value) = 0;
  // VT_ARRAY | VT_UI4, each entry 0x02000000 | blue << 16 | green << 8 | red.
  virtual HRESULT get_palPalEntries(VARIANT* entries) = 0;
  // The object's own palette; it stays the object's.
  virtual HRESULT GetLogPalette(LOGPALETTE** palette) = 0;
};

inline constexpr CLSID CLSID_OCTree = ts::make_guid("6835B9C0-0235-11D3-989E-00104B38A38C");
inline constexpr CLSID CLSID_ColorTable = ts::make_guid("6835B9C8-0235-11D3-989E-00104B38A38C");
inline constexpr GUID LIBID_OCTREELib = ts::make_guid("6835B9B1-0235-11D3-989E-00104B38A38C");
