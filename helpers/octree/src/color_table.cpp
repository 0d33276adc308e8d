#include "color_table.h"

#include <cstdlib>
#include <utility>

#include "platform/safearray.h"

namespace octree {

LOGPALETTE* make_log_palette(const std::vector<PaletteEntry>& entries, void* (*allocate)(size_t)) {
  const size_t n = entries.size();
  const size_t bytes = sizeof(LOGPALETTE) + (n > 0 ? n - 1 : 0) * sizeof(PALETTEENTRY);
  auto* palette = static_cast<LOGPALETTE*>(allocate(bytes));
  if (!palette) return nullptr;
  palette->palVersion = PALETTE_VERSION;
  palette->palNumEntries = static_cast<uint16_t>(n);
  palette->palPalEntry[0] = {};
  for (size_t i = 0; i < n; ++i)
    palette->palPalEntry[i] = {entries[i].red, entries[i].green, entries[i].blue, PC_NOCOLLAPSE};
  return palette;
}

ColorTable::~ColorTable() { std::free(palette_); }

bool ColorTable::set_palette(const std::vector<PaletteEntry>& entries) {
  LOGPALETTE* palette = make_log_palette(entries, [](size_t n) { return std::calloc(1, n); });
  if (!palette) return false;
  std::free(palette_);
  palette_ = palette;
  return true;
}

HRESULT ColorTable::get_palNumColors(int16_t* value) {
  if (!palette_ || !value) return E_POINTER;
  *value = static_cast<int16_t>(palette_->palNumEntries);
  return S_OK;
}

HRESULT ColorTable::get_palPalEntries(VARIANT* entries) {
  if (!palette_ || !entries) return E_POINTER;
  const uint32_t n = palette_->palNumEntries;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI4, 0, n);
  if (!array) return ts::set_error_info(E_OUTOFMEMORY, "", "Orvantis.OCTREE.ColorTable", IColorTable::iid);
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    SafeArrayDestroy(array);
    return ts::set_error_info(E_OUTOFMEMORY, "", "Orvantis.OCTREE.ColorTable", IColorTable::iid);
  }
  auto* words = static_cast<uint32_t*>(data);
  for (uint32_t i = 0; i < n; ++i) {
    const PALETTEENTRY& e = palette_->palPalEntry[i];
    words[i] = 0x02000000u | uint32_t{e.peBlue} << 16 | uint32_t{e.peGreen} << 8 | e.peRed;
  }
  SafeArrayUnaccessData(array);
  VariantInit(entries);
  V_VT(entries) = VT_ARRAY | VT_UI4;
  V_ARRAY(entries) = array;
  return S_OK;
}

HRESULT ColorTable::GetLogPalette(LOGPALETTE** palette) {
  if (!palette) return E_POINTER;
  *palette = palette_;
  return palette_ ? S_OK : E_FAIL;
}

HRESULT ColorTable::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IColorTable::iid ? S_OK : S_FALSE;
}

const ts::DispatchTable<ColorTable>& ColorTable::dispatch_table() {
  static const ts::DispatchTable<ColorTable> table{
      {"palNumColors", 1, DISPATCH_PROPERTYGET, 0, 0,
       [](ColorTable& self, ts::DispatchCall& call) {
         int16_t n = 0;
         const HRESULT hr = self.get_palNumColors(&n);
         if (SUCCEEDED(hr)) {
           ts::Variant result;
           V_VT(&result) = VT_I2;
           V_I2(&result) = n;
           call.set_result(std::move(result));
         }
         return hr;
       }},
      {"palPalEntries", 2, DISPATCH_PROPERTYGET, 0, 0,
       [](ColorTable& self, ts::DispatchCall& call) {
         VARIANT entries;
         VariantInit(&entries);
         const HRESULT hr = self.get_palPalEntries(&entries);
         if (FAILED(hr)) return hr;
         if (call.result()) {
           *call.result() = entries;
         } else {
           VariantClear(&entries);
         }
         return hr;
       }},
  };
  return table;
}

HRESULT create_color_table(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<ColorTable>(outer, riid, object);
}

}  // namespace octree
