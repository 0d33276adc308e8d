// "Orvantis.OCTREE.ColorTable": one palette, read through IColorTable.
#pragma once

#include <vector>

#include "octree/octree.h"
#include "octree_quantizer.h"
#include "platform/com_object.h"
#include "platform/error_info.h"

namespace octree {

class ColorTable final : public ts::ComObject<ColorTable, ts::DispatchImpl<ColorTable, IColorTable>,
                                              ISupportErrorInfo> {
 public:
  ~ColorTable() override;
  static const ts::DispatchTable<ColorTable>& dispatch_table();

  // Takes a palette of these entries; false when memory runs out.
  bool set_palette(const std::vector<PaletteEntry>& entries);

  HRESULT get_palNumColors(int16_t* value) override;
  HRESULT get_palPalEntries(VARIANT* entries) override;
  HRESULT GetLogPalette(LOGPALETTE** palette) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  LOGPALETTE* palette_ = nullptr;
};

HRESULT create_color_table(IUnknown* outer, REFIID riid, void** object);

// A palette record of these entries with room for them (malloc'd, or by `allocate`).
LOGPALETTE* make_log_palette(const std::vector<PaletteEntry>& entries, void* (*allocate)(size_t));

}  // namespace octree
