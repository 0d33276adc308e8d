#include "octree_object.h"

#include <new>

#include "color_table.h"
#include "platform/task_memory.h"

namespace octree {

HRESULT COCTreeImpl::get_MaxNumColors(int16_t* value) {
  if (!value) return E_POINTER;
  *value = tree_.max_colors();
  return S_OK;
}

HRESULT COCTreeImpl::put_MaxNumColors(int16_t value) {
  return tree_.set_max_colors(value) ? S_OK : E_FAIL;
}

HRESULT COCTreeImpl::InsertColor(uint8_t r, uint8_t g, uint8_t b) {
  return tree_.insert(r, g, b) ? S_OK : E_FAIL;
}

HRESULT COCTreeImpl::get_NumColors(int16_t* value) {
  if (!value) return E_POINTER;
  *value = static_cast<int16_t>(tree_.leaf_count());
  return S_OK;
}

HRESULT COCTreeImpl::QuantizeBitmap(const MYBITMAP* bitmap) {
  if (!bitmap) return E_POINTER;
  return tree_.quantize(*bitmap) ? S_OK : E_FAIL;
}

HRESULT COCTreeImpl::Reset() {
  tree_.reset();
  return S_OK;
}

HRESULT COCTreeImpl::get_ColorPalette(MYLOGPALETTE** palette) {
  if (!palette) return E_POINTER;
  *palette = nullptr;
  try {
    *palette = make_log_palette(tree_.palette(), CoTaskMemAlloc);
  } catch (const std::bad_alloc&) {
  }
  return *palette ? S_OK : E_FAIL;
}

HRESULT COCTreeImpl::GetColorTable(IDispatch** table) {
  if (!table) return E_POINTER;
  *table = nullptr;
  ts::ComPtr<ColorTable> object;
  try {
    object = ts::make_com<ColorTable>();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  IDispatch* dispatch = nullptr;
  if (HRESULT hr = object->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&dispatch));
      FAILED(hr))
    return hr;
  bool filled = false;
  try {
    filled = object->set_palette(tree_.palette());
  } catch (const std::bad_alloc&) {
  }
  if (!filled) {
    dispatch->Release();
    return E_OUTOFMEMORY;
  }
  *table = dispatch;
  return S_OK;
}

HRESULT COCTreeImpl::InterfaceSupportsErrorInfo(REFIID riid) {
  return riid == IOCTree::iid ? S_OK : S_FALSE;
}

HRESULT create_octree(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<COCTreeImpl>(outer, riid, object);
}

}  // namespace octree
