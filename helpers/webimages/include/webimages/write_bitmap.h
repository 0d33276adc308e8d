// The web image writer "Orvantis.WriteBitmap": a packed device-independent bitmap in memory
// written as a JPEG or PNG file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dispatch.h"

// The bitmap handed to WriteToFile: the address of a packed device-independent bitmap (header,
// colour table or masks, pixel rows) and the size of the block there. Nothing is read outside
// the block.
struct sBitmap {
  uintptr_t dwBitmapPointer;
  size_t dwBitmapSize;
};

struct IWriteBitmap : IDispatch {
  static constexpr IID iid = ts::make_guid("F24BAFEA-FA46-11D1-B240-0060972C07F1");
  using Base = IDispatch;

  // S_OK when the file was written; on failure a failure result and no file written under
  // the name (an older file there stays); S_FALSE for a format other than 0 (JPEG) or 1 (PNG).
  virtual HRESULT WriteToFile(const char* file, const sBitmap* bitmap) = 0;
};

struct IWriteBitmap2 : IWriteBitmap {
  static constexpr IID iid = ts::make_guid("EDDDE3BE-4305-45FE-8E9B-71B6850A1E70");
  using Base = IWriteBitmap;

  virtual HRESULT GetFormat(int16_t* format) = 0;
  virtual HRESULT SetFormat(int16_t format) = 0;
  // Hints: 0 JPEG quality (0: 85, -1: 65), 1 prefer quality, 2 reduce PNG files to 256
  // colours; other types E_INVALIDARG.
  virtual HRESULT GetHint(int16_t type, int16_t* value) = 0;
  virtual HRESULT SetHint(int16_t type, int16_t value) = 0;
};

inline constexpr CLSID CLSID_CWriteBitmap = ts::make_guid("F24BAFEB-FA46-11D1-B240-0060972C07F1");

// Formats.
inline constexpr int16_t WEB_IMAGE_JPEG = 0;
inline constexpr int16_t WEB_IMAGE_PNG = 1;
