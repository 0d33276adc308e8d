// The rows read as a component data object, and the query time-out preference.
#include "lwfc/text_cells.h"
#include "odbcread/table_read.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "platform/registry.h"

namespace odbcread {

HRESULT make_data_object(const ReadMatrix& matrix, ILWDataType** data) {
  if (data == nullptr) return E_POINTER;
  *data = nullptr;
  if (matrix.rows < 1 || matrix.columns < 1 ||
      matrix.cells.size() != static_cast<size_t>(matrix.rows) * matrix.columns)
    return E_INVALIDARG;
  ts::ComPtr<ILW2DData> sized;
  HRESULT hr = CoCreateInstance(CLSID_CRealMatrix, nullptr, CLSCTX_INPROC_SERVER, ILW2DData::iid,
                                reinterpret_cast<void**>(&sized));
  if (FAILED(hr) || !sized) return FAILED(hr) ? hr : E_FAIL;
  if (FAILED(hr = sized->Create(matrix.rows, matrix.columns))) return hr;
  ts::ComPtr<ILWDataType> out;
  ts::ComPtr<ILWStringData> strings;
  if (FAILED(hr = sized.QueryInterface(out)) || FAILED(hr = sized.QueryInterface(strings)))
    return hr;
  double* plane = nullptr;
  if (out->Lock(&plane) != S_OK || plane == nullptr) return E_FAIL;
  for (size_t i = 0; i < matrix.cells.size(); ++i)
    plane[i] = matrix.cells[i].is_text ? 0.0 : lwfc::canonical_number(matrix.cells[i].number);
  out->Unlock();
  for (int c = 0; c < matrix.columns; ++c)
    for (int r = 0; r < matrix.rows; ++r) {
      const Cell& cell = matrix.at(r, c);
      if (cell.is_text && FAILED(hr = strings->SetString(r, c, cell.text.c_str()))) return hr;
    }
  *data = out.Detach();
  return S_OK;
}

int query_timeout_setting() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Preferences", 0, KEY_READ,
                    &key) != ERROR_SUCCESS)
    return -1;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const bool read = RegQueryValueExA(key, "ODBCQueryTimeout", nullptr, &type,
                                     reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
                    type == REG_DWORD && size == sizeof value;
  RegCloseKey(key);
  return read ? static_cast<int>(value) : -1;
}

}  // namespace odbcread
