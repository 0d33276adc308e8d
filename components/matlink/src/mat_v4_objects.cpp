// Level-4 MAT records from and into component data objects.
#include <limits>

#include "lwfc/data_record.h"
#include "lwfc/text_cells.h"
#include "matlink/mat_v4.h"
#include "platform/class_table.h"
#include "platform/com_object.h"

namespace matlink {

bool WriteMatV4(std::FILE* file, ILWDataType* data, const std::string& name) {
  if (file == nullptr || data == nullptr) return false;
  uint32_t dims = 0;
  if (FAILED(data->GetDims(&dims)) || dims == 0 || dims > 2) return false;
  MatV4Matrix m;
  m.rows = m.columns = 1;
  if (dims == 2) {
    tagLWDATABOUNDS bounds[2] = {};
    if (FAILED(data->GetBounds(bounds))) return false;
    const int64_t c = int64_t{bounds[0].lUBound} - bounds[0].lLBound + 1;
    const int64_t r = int64_t{bounds[1].lUBound} - bounds[1].lLBound + 1;
    if (r < 1 || c < 1 || r * c > lwfc::MAX_DATA_ELEMENTS) return false;
    m.rows = static_cast<int32_t>(r);
    m.columns = static_cast<int32_t>(c);
  }
  const size_t n = static_cast<size_t>(m.rows) * m.columns;
  ts::ComPtr<ILWDataImag> imag;
  data->QueryInterface(ILWDataImag::iid, reinterpret_cast<void**>(&imag));
  try {
    double* plane = nullptr;
    if (data->Lock(&plane) != S_OK || plane == nullptr) return false;
    m.re.assign(plane, plane + n);
    data->Unlock();
    for (double& d : m.re)
      d = lwfc::is_text_cell(d) ? std::numeric_limits<double>::quiet_NaN()
                                : lwfc::canonical_number(d);
    if (imag) {
      if (imag->Lock(&plane) != S_OK || plane == nullptr) return false;
      m.im.assign(plane, plane + n);
      imag->Unlock();
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return write_mat_v4(file, m, name);
}

bool ReadMatV4(std::FILE* file, ILWDataType** data) {
  if (data == nullptr) return false;
  *data = nullptr;
  MatV4Matrix m;
  if (!read_mat_v4(file, m)) return false;
  const bool complex = !m.im.empty();
  ts::ComPtr<ILW2DData> sized;
  if (FAILED(CoCreateInstance(complex ? CLSID_CComplexMatrix : CLSID_CRealMatrix, nullptr,
                              CLSCTX_INPROC_SERVER, ILW2DData::iid,
                              reinterpret_cast<void**>(&sized))) ||
      !sized || FAILED(sized->Create(m.rows, m.columns)))
    return false;
  ts::ComPtr<ILWDataType> out;
  if (FAILED(sized.QueryInterface(out))) return false;
  double* plane = nullptr;
  if (out->Lock(&plane) != S_OK) return false;
  std::copy(m.re.begin(), m.re.end(), plane);
  out->Unlock();
  if (complex) {
    ts::ComPtr<ILWDataImag> imag;
    if (FAILED(sized.QueryInterface(imag)) || imag->Lock(&plane) != S_OK) return false;
    std::copy(m.im.begin(), m.im.end(), plane);
    imag->Unlock();
  }
  *data = out.Detach();
  return true;
}

}  // namespace matlink
