// The data-flow tables' clipboard formats read into engine values.
#include "clipboard/table_data_values.h"

#include <new>
#include <span>
#include <string>

#include "compvalues/data_to_value.h"
#include "lwfc/data_interfaces.h"
#include "lwfc/data_record.h"
#include "lwfc/persist_stream.h"
#include "platform/com_object.h"
#include "platform/stream.h"
#include "valuehelpers/text_parsing.h"
#include "values/allocator.h"
#include "values/embedded.h"
#include "values/garbage_collector.h"

namespace table_data {
namespace {

constexpr uint8_t kRealKind = 1, kComplexKind = 2;

Anyval* as_value(void* record) { return static_cast<Anyval*>(record); }

aString* unquoted_string(ItsAllocator* gc, const std::string& text) {
  std::string inner;
  unquote_string(text, inner);
  return aString::mk(gc, inner.c_str());
}

Anyval* complex_value(ItsAllocator* gc, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) return nullptr;
  z->type = Num;
  z->data = {canonical_outside_double(re), canonical_outside_double(im)};
  return as_value(z);
}

// The record's cells as a value (the record holds at least one cell).
Anyval* record_value(ItsAllocator* gc, const lwfc::DataRecord& record) {
  const bool complex = !record.imaginary.empty();
  if (record.cells.size() == 1) {
    if (!record.texts.empty()) return as_value(unquoted_string(gc, record.texts.front().second));
    return complex_value(gc, record.cells[0], complex ? record.imaginary[0] : 0.0);
  }
  const size_t n = record.cells.size();
  double* re = aMatrix::mkDbl(gc, static_cast<int>(n));
  double* im = complex ? aMatrix::mkDbl(gc, static_cast<int>(n)) : nullptr;
  if (re == nullptr || (complex && im == nullptr)) return nullptr;
  for (size_t k = 0; k < n; ++k) {
    re[k] = canonical_outside_double(record.cells[k]);
    if (im != nullptr) im[k] = canonical_outside_double(record.imaginary[k]);
  }
  for (const auto& text : record.texts) re[text.first] = 0.0;
  aMatrix* m = aMatrix::mk(gc, record.rows, record.columns, re, im);
  if (m == nullptr) return nullptr;
  if (!record.texts.empty()) m->_flags |= MATRIX_HAS_EMBEDDED;  // before the first string is stored
  for (const auto& [cell, text] : record.texts) {
    aString* s = unquoted_string(gc, text);
    if (s == nullptr) return nullptr;
    m->data.rvp[cell] = make_embedded(as_value(s));
  }
  return as_value(m);
}

TableDataRead read_record(const std::vector<uint8_t>& bytes, ItsAllocator* gc, int64_t limit, Anyval** out) {
  if (bytes.size() < 2 || (bytes[0] != kRealKind && bytes[0] != kComplexKind)) return TableDataRead::unreadable;
  ts::ComPtr<IStream> stream;
  if (FAILED(ts::create_memory_stream(std::span<const uint8_t>(bytes).subspan(1), &stream)))
    return TableDataRead::unreadable;
  lwfc::DataRecord record;
  if (FAILED(lwfc::read_data_record(stream.Get(), bytes[0] == kComplexKind, record))) return TableDataRead::unreadable;
  // The whole stream is one record.
  ULARGE_INTEGER at{};
  if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at)) || at.QuadPart != bytes.size() - 1)
    return TableDataRead::unreadable;
  if (record.cells.empty()) return TableDataRead::empty;
  if (static_cast<int64_t>(record.cells.size()) > limit) return TableDataRead::too_large;
  Anyval* value = record_value(gc, record);
  if (value == nullptr) return TableDataRead::unreadable;
  *out = value;
  return TableDataRead::value;
}

// A 1 x 1 matrix as its single element.
Anyval* single_element(ItsAllocator* gc, Anyval* value) {
  if (value == nullptr || value->type != Mat) return value;
  auto* m = reinterpret_cast<aMatrix*>(value);
  if (m->rows() != 1 || m->cols() != 1) return value;
  const double re = m->data.rvp != nullptr ? m->data.rvp[0] : 0.0;
  if (is_embedded(re)) return as_value(embedded_value(re));
  return complex_value(gc, plain_number(re), m->data.ivp != nullptr ? m->data.ivp[0] : 0.0);
}

// A matrix stream loaded into one of the collector's data objects, then read from it.
Anyval* read_matrix_stream_value(const std::vector<uint8_t>& bytes, ItsAllocator* gc) {
  ts::ComPtr<IGarbageCollector> collector;
  if (FAILED(gc->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector))) || !collector)
    return nullptr;
  double* seed_plane = aMatrix::mkDbl(gc, 1);
  if (seed_plane == nullptr) return nullptr;
  seed_plane[0] = 0.0;
  aMatrix* seed = aMatrix::mk(gc, 1, 1, seed_plane, nullptr);
  ts::ComPtr<IUnknown> object;
  if (seed == nullptr || collector->CreateObject(as_value(seed), object.ReleaseAndGetAddressOf()) != S_OK || !object)
    return nullptr;
  ts::ComPtr<IPersistStream> persist;
  ts::ComPtr<ILWDataType> data;
  ts::ComPtr<IStream> stream;
  if (FAILED(object->QueryInterface(IPersistStream::iid, reinterpret_cast<void**>(&persist))) || !persist ||
      FAILED(ts::create_memory_stream(std::span<const uint8_t>(bytes), &stream)) ||
      FAILED(persist->Load(stream.Get())))
    return nullptr;
  // The whole stream is one matrix.
  ULARGE_INTEGER at{};
  if (FAILED(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &at)) || at.QuadPart != bytes.size()) return nullptr;
  if (FAILED(object->QueryInterface(ILWDataType::iid, reinterpret_cast<void**>(&data))) || !data) return nullptr;
  return single_element(gc, as_value(compvalues::read_data_object(gc, data.Get(), false)));
}

int64_t element_count(const Anyval* value) {
  if (value == nullptr || value->type != Mat) return 1;
  const auto* m = reinterpret_cast<const aMatrix*>(value);
  return int64_t{m->rows()} * m->cols();
}

}  // namespace
}  // namespace table_data

TableDataRead read_table_component_value(const std::vector<uint8_t>& bytes, ItsAllocator* gc, int64_t limit,
                                         Anyval** out) {
  if (gc == nullptr || out == nullptr) return TableDataRead::unreadable;
  try {
    return table_data::read_record(bytes, gc, limit, out);
  } catch (const std::bad_alloc&) {
    return TableDataRead::unreadable;
  } catch (const char*) {  // the allocator's "size too large"
    return TableDataRead::too_large;
  }
}

TableDataRead read_matrix_format_value(const std::vector<uint8_t>& bytes, ItsAllocator* gc, int64_t limit,
                                       Anyval** out) {
  if (gc == nullptr || out == nullptr || bytes.empty()) return TableDataRead::unreadable;
  try {
    Anyval* value = table_data::read_matrix_stream_value(bytes, gc);
    if (value == nullptr) return table_data::read_record(bytes, gc, limit, out);
    const int64_t count = table_data::element_count(value);
    if (count == 0) return TableDataRead::empty;
    if (count > limit) return TableDataRead::too_large;
    *out = value;
    return TableDataRead::value;
  } catch (const std::bad_alloc&) {
    return TableDataRead::unreadable;
  } catch (const char*) {
    return TableDataRead::too_large;
  }
}
