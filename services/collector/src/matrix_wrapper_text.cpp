// aMatrixWrapper: embedded elements as data or text (ILWDataConv) and text cells
// (ILWStringData). Only references the wrapper knows are followed.
#include "matrix_wrapper.h"
#include "values/embedded.h"
#include "values/views.h"

namespace collector {
namespace {

const char* text_of(const sAnyval* v) {
  return v != nullptr && v->type == Str ? reinterpret_cast<const sString*>(v)->data.val : nullptr;
}

}  // namespace

HRESULT aMatrixWrapper::ILWDataConvWrapper::ElementData(double element, ILWDataType** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  sAnyval* v = owner_->known_value(element);
  if (v == nullptr || v->type == Str) return E_FAIL;
  ts::ComPtr<IUnknown> object;
  const HRESULT hr =
      create_data_object(owner_->collector_.Get(), v, object.ReleaseAndGetAddressOf());
  if (FAILED(hr) || !object) return E_FAIL;
  return object->QueryInterface(ILWDataType::iid, reinterpret_cast<void**>(data));
}

HRESULT aMatrixWrapper::ILWDataConvWrapper::ElementText(double element, char* buffer,
                                                       uint32_t size) {
  const char* text = text_of(owner_->known_value(element));
  if (text == nullptr) return E_FAIL;
  const HRESULT hr = lwfc::copy_text_to_buffer(text, buffer, size);
  return FAILED(hr) ? hr : S_OK;  // a cut text is this method's contract
}

HRESULT aMatrixWrapper::ILWStringDataWrapper::GetString(int32_t row, int32_t column, char* buffer,
                                                       uint32_t size) {
  if (owner_->matrix() == nullptr) return S_FALSE;
  const double* at = owner_->element(row, column);
  const char* text = at != nullptr ? text_of(owner_->known_value(*at)) : nullptr;
  if (text == nullptr) return E_FAIL;
  const HRESULT hr = lwfc::copy_text_to_buffer(text, buffer, size);
  return hr == S_FALSE ? lwfc::BUFFER_TOO_SMALL : hr;
}

// A matrix without a real plane gets one, so the text is never dropped.
HRESULT aMatrixWrapper::ILWStringDataWrapper::SetString(int32_t row, int32_t column,
                                                       const char* text) {
  sMatrix* m = owner_->matrix();
  if (m == nullptr) return S_FALSE;
  if (text == nullptr) return E_POINTER;
  if (row < 0 || column < 0 || row >= m->data.dims[0] || column >= m->data.dims[1]) return E_FAIL;
  ts::ComPtr<ItsAllocator> gc = owner_->allocator();
  sString* s = nullptr;
  if (!gc || FAILED(gc->mkString(&s, text)) || s == nullptr) return E_FAIL;
  if (!owner_->ensure_real_plane(m)) return E_OUTOFMEMORY;
  auto* value = reinterpret_cast<sAnyval*>(s);
  if (HRESULT hr = owner_->learn(value); FAILED(hr)) return hr;
  *owner_->element(row, column) = make_embedded(value);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  return S_OK;
}

HRESULT aMatrixWrapper::ILWStringDataWrapper::IsString(int32_t row, int32_t column,
                                                      int32_t* is_string) {
  if (is_string == nullptr) return E_POINTER;
  if (owner_->matrix() == nullptr) return S_FALSE;
  const double* at = owner_->element(row, column);
  if (at == nullptr) {
    // In range but without a real plane: a number (0).
    const sMatrix* m = owner_->matrix();
    if (row < 0 || column < 0 || row >= m->data.dims[0] || column >= m->data.dims[1])
      return E_FAIL;
    *is_string = 0;
    return S_OK;
  }
  *is_string = text_of(owner_->known_value(*at)) != nullptr ? 1 : 0;
  return S_OK;
}

}  // namespace collector
