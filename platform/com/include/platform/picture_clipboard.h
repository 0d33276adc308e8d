// The clipboard's pictures for hosted controls. A window layer offers it through the container
// site; the pictures are packed device-independent bitmap blocks: the 40-byte information
// header, the colour table its depth needs, then the rows bottom-up, each padded to 4 bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/unknown.h"

struct IPictureClipboard : IUnknown {
  static constexpr IID iid = ts::make_guid("3C9E41B7-5A02-4D8F-B6E3-91F0C7A2D584");

  // Puts the picture on the clipboard in place of what it held; E_INVALIDARG for a block that
  // is no picture.
  virtual HRESULT SetBitmap(const uint8_t* block, uint32_t size) = 0;
  // The clipboard's picture as a block; S_FALSE (and an empty block) when it holds none.
  virtual HRESULT GetBitmap(std::vector<uint8_t>* block) = 0;
  // S_OK when the clipboard holds a picture, else S_FALSE.
  virtual HRESULT HasBitmap() = 0;
};
