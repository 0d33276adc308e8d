#include "write_bitmap.h"

#include <string>

#include "dib_view.h"
#include "platform/windows_path.h"
#include "web_image_writer.h"

namespace webimages {
namespace {

HRESULT jpeg_result(int rc) {
  switch (rc) {
    case 0: return S_OK;
    case -1: return STG_E_CANTSAVE;
    case -2: return E_INVALIDARG;
    default: return STG_E_WRITEFAULT;
  }
}

HRESULT png_result(int rc) {
  switch (rc) {
    case WRITE_OK: return S_OK;
    case WRITE_BAD_REQUEST: return E_POINTER;
    case WRITE_NO_MEMORY: return E_OUTOFMEMORY;
    case WRITE_UNSUPPORTED:
    case WRITE_BAD_HEADER: return E_INVALIDARG;
    case WRITE_CANNOT_OPEN: return STG_E_CANTSAVE;
    default: return STG_E_WRITEFAULT;
  }
}

}  // namespace

CWriteBitmap::CWriteBitmap()
    : format_(preferred_web_image_format()), hints_{preferred_web_image_quality(), 0, -1} {}

HRESULT CWriteBitmap::WriteToFile(const char* file, const sBitmap* bitmap) {
  if (format_ != WEB_IMAGE_JPEG && format_ != WEB_IMAGE_PNG) return S_FALSE;
  if (!file || !bitmap || !bitmap->dwBitmapPointer) return E_POINTER;
  const auto* data = reinterpret_cast<const uint8_t*>(bitmap->dwBitmapPointer);
  // Names come as the worksheet writes them (Windows paths).
  const std::string path = ts::windows_to_posix_path(file);
  if (format_ == WEB_IMAGE_JPEG)
    return jpeg_result(
        write_jpeg(path.c_str(), data, bitmap->dwBitmapSize, jpeg_quality(hints_[0], hints_[1])));
  const bool reduce = hints_[2] != 0 && hints_[1] == 0;
  return png_result(write_png(path.c_str(), data, bitmap->dwBitmapSize, reduce));
}

HRESULT CWriteBitmap::GetFormat(int16_t* format) {
  if (!format) return E_POINTER;
  *format = format_;
  return S_OK;
}

HRESULT CWriteBitmap::SetFormat(int16_t format) {
  format_ = format;
  return S_OK;
}

HRESULT CWriteBitmap::GetHint(int16_t type, int16_t* value) {
  if (type < 0 || type > 2) return E_INVALIDARG;
  if (!value) return E_POINTER;
  *value = hints_[type];
  return S_OK;
}

HRESULT CWriteBitmap::SetHint(int16_t type, int16_t value) {
  if (type < 0 || type > 2) return E_INVALIDARG;
  hints_[type] = value;
  return S_OK;
}

const ts::DispatchTable<CWriteBitmap>& CWriteBitmap::dispatch_table() {
  // Format and hints by name for late-bound callers; WriteToFile takes a bitmap address and
  // is called through the interface only.
  static const ts::DispatchTable<CWriteBitmap> table{
      {"SetFormat", 2, DISPATCH_METHOD, 1, 1,
       [](CWriteBitmap& self, ts::DispatchCall& call) {
         ts::Variant format;
         if (HRESULT hr = call.arg_as(0, VT_I2, format); FAILED(hr)) return hr;
         return self.SetFormat(V_I2(&format));
       }},
      {"SetHint", 4, DISPATCH_METHOD, 2, 2,
       [](CWriteBitmap& self, ts::DispatchCall& call) {
         ts::Variant type, value;
         if (HRESULT hr = call.arg_as(0, VT_I2, type); FAILED(hr)) return hr;
         if (HRESULT hr = call.arg_as(1, VT_I2, value); FAILED(hr)) return hr;
         return self.SetHint(V_I2(&type), V_I2(&value));
       }},
  };
  return table;
}

HRESULT create_write_bitmap(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CWriteBitmap>(outer, riid, object);
}

}  // namespace webimages
