// Reading component data objects into engine values.
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "compvalues/data_to_value.h"
#include "lwfc/data_record.h"
#include "lwfc/text_cells.h"
#include "platform/com_object.h"
#include "values/embedded.h"
#include "values/views.h"

namespace compvalues {
namespace {

// The locks of one read; released in reverse order however the read ends.
class Locks {
 public:
  ~Locks() {
    if (imag_) imag_->Unlock();
    if (cells_) cells_->Unlock();
  }
  bool lock(ILWDataType* data, ILWDataImag* imag) {
    if (data->Lock(&re) != S_OK || re == nullptr) return false;
    cells_ = data;
    if (imag != nullptr) {
      if (imag->Lock(&im) != S_OK || im == nullptr) return false;
      imag_ = imag;
    }
    return true;
  }
  double* re = nullptr;
  double* im = nullptr;

 private:
  ILWDataType* cells_ = nullptr;
  ILWDataImag* imag_ = nullptr;
};

// The shape of the data: dimension count, rows and columns; false when refused.
bool shape_of(ILWDataType* data, uint32_t& dims, int32_t& rows, int32_t& columns) {
  if (FAILED(data->GetDims(&dims)) || dims == 0 || dims > 2) return false;
  if (dims == 1) {
    rows = columns = 1;
    return true;
  }
  tagLWDATABOUNDS bounds[2] = {};
  if (FAILED(data->GetBounds(bounds))) return false;
  const int64_t c = int64_t{bounds[0].lUBound} - bounds[0].lLBound + 1;
  const int64_t r = int64_t{bounds[1].lUBound} - bounds[1].lLBound + 1;
  // Empty bounds say nothing of the cells handed out: refused, never read past them.
  if (r < 1 || c < 1 || r * c > lwfc::MAX_DATA_ELEMENTS) return false;
  rows = static_cast<int32_t>(r);
  columns = static_cast<int32_t>(c);
  return true;
}

// The text of a cell: through the object's conversion, or from the shared allocator.
bool text_of_cell(ILWDataConv* conv, bool raw_texts, double cell, char* buffer) {
  if (conv != nullptr) return SUCCEEDED(conv->ElementText(cell, buffer, TEXT_BUFFER));
  if (!raw_texts) return false;
  return SUCCEEDED(lwfc::copy_text_of(cell, buffer, TEXT_BUFFER));
}

double outside_number(double cell) {
  return std::isnan(cell) ? std::numeric_limits<double>::quiet_NaN() : cell;
}

sAnyval* as_value(void* record) { return static_cast<sAnyval*>(record); }

}  // namespace

sAnyval* read_data_object(ItsAllocator* gc, ILWDataType* data, bool raw_texts) {
  if (gc == nullptr || data == nullptr) return nullptr;
  uint32_t dims = 0;
  int32_t rows = 0, columns = 0;
  if (!shape_of(data, dims, rows, columns)) return nullptr;
  ts::ComPtr<ILWDataImag> imag;
  data->QueryInterface(ILWDataImag::iid, reinterpret_cast<void**>(&imag));
  ts::ComPtr<ILWDataConv> conv;
  data->QueryInterface(ILWDataConv::iid, reinterpret_cast<void**>(&conv));
  Locks locks;
  if (!locks.lock(data, imag.Get())) return nullptr;
  char* text = new (std::nothrow) char[TEXT_BUFFER];
  if (text == nullptr) return nullptr;
  struct Free {
    char* p;
    ~Free() { delete[] p; }
  } free_text{text};

  if (dims == 1) {
    if (std::isnan(locks.re[0]) && text_of_cell(conv.Get(), raw_texts, locks.re[0], text))
      return as_value(aString::mk(gc, text));
    sComplex* z = nullptr;
    if (FAILED(gc->mkComplex(&z)) || z == nullptr) return nullptr;
    z->type = Num;
    z->data.rp = outside_number(locks.re[0]);
    z->data.ip = locks.im != nullptr ? outside_number(locks.im[0]) : 0.0;
    return as_value(z);
  }
  const size_t n = static_cast<size_t>(rows) * columns;
  double* re = aMatrix::mkDbl(gc, static_cast<int>(n));
  double* im = locks.im != nullptr ? aMatrix::mkDbl(gc, static_cast<int>(n)) : nullptr;
  if (re == nullptr || (locks.im != nullptr && im == nullptr)) return nullptr;
  for (size_t k = 0; k < n; ++k) re[k] = 0.0;
  aMatrix* m = aMatrix::mk(gc, rows, columns, re, im);
  if (m == nullptr) return nullptr;
  m->_flags |= MATRIX_HAS_EMBEDDED;  // before the first string, so that collections see them
  bool embedded = false;
  for (size_t k = 0; k < n; ++k) {
    if (im != nullptr) im[k] = outside_number(locks.im[k]);
    const double cell = locks.re[k];
    if (std::isnan(cell) && text_of_cell(conv.Get(), raw_texts, cell, text)) {
      aString* s = aString::mk(gc, text);
      if (s == nullptr) return nullptr;
      m->data.rvp[k] = make_embedded(as_value(s));
      embedded = true;
    } else {
      m->data.rvp[k] = outside_number(cell);
    }
  }
  if (!embedded) m->_flags &= ~MATRIX_HAS_EMBEDDED;
  return as_value(m);
}

}  // namespace compvalues
