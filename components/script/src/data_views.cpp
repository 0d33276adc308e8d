#include "data_views.h"

#include <QJSEngine>

#include <algorithm>

namespace tsscript {
namespace {

// Column-major planes of a data value, read once.
struct DataPlanes {
  int32_t rows = 0, cols = 0;
  std::vector<double> re, im;
};

DataPlanes read_planes(CLWDataValue& v) {
  DataPlanes p;
  if (!v.IsValid()) return p;
  p.rows = std::max(0, v.Rows());
  p.cols = std::max(0, v.Columns());
  const size_t n = static_cast<size_t>(p.rows) * static_cast<size_t>(p.cols);
  if (const double* r = v.Lock()) {
    p.re.assign(r, r + n);
    v.Unlock();
  }
  if (v.IsComplex())
    if (const double* i = v.LockImaginary()) {
      p.im.assign(i, i + n);
      v.UnlockImaginary();
    }
  p.re.resize(n, 0.0);
  return p;
}

bool write_planes(CLWDataFactory* factory, CLWDataValue& v, const DataPlanes& p, bool complex) {
  CLWDataValue made;
  if (factory == nullptr ||
      !(complex ? factory->CreateComplexMatrix(&made, p.rows, p.cols) : factory->CreateRealMatrix(&made, p.rows, p.cols)))
    return false;
  if (double* r = made.Lock()) {
    std::copy(p.re.begin(), p.re.end(), r);
    made.Unlock();
  }
  if (complex)
    if (double* i = made.LockImaginary()) {
      std::copy(p.im.begin(), p.im.end(), i);
      made.UnlockImaginary();
    }
  v.Destroy();
  v.Attach(made.Get());
  return true;
}

QJSValue plane_to_script(QJSEngine* engine, const std::vector<double>& plane, int32_t rows, int32_t cols) {
  if (rows == 1 && cols == 1) return QJSValue(plane[0]);
  if (engine == nullptr) return QJSValue();
  if (cols == 1) {
    QJSValue a = engine->newArray(static_cast<uint>(rows));
    for (int32_t r = 0; r < rows; ++r) a.setProperty(static_cast<quint32>(r), plane[static_cast<size_t>(r)]);
    return a;
  }
  QJSValue a = engine->newArray(static_cast<uint>(rows));
  for (int32_t r = 0; r < rows; ++r) {
    QJSValue row = engine->newArray(static_cast<uint>(cols));
    for (int32_t c = 0; c < cols; ++c)
      row.setProperty(static_cast<quint32>(c), plane[static_cast<size_t>(r) + static_cast<size_t>(c) * rows]);
    a.setProperty(static_cast<quint32>(r), row);
  }
  return a;
}

}  // namespace

CData::~CData() = default;

void CData::raise(const char* text) const {
  if (QJSEngine* e = qjsEngine(this)) e->throwError(QString::fromUtf8(text));
}

QJSValue CData::plane(bool imaginary) const {
  auto& self = const_cast<CLWDataValue&>(data_);
  if (!self.IsValid()) return QJSValue();
  DataPlanes p = read_planes(self);
  if (p.rows == 0 || p.cols == 0) return QJSValue();
  return plane_to_script(qjsEngine(this), imaginary ? p.im : p.re, p.rows, p.cols);
}

QJSValue CData::element(bool imaginary, const QJSValue& row, const QJSValue& col) const {
  auto& self = const_cast<CLWDataValue&>(data_);
  if (!self.IsValid()) return QJSValue();
  const int32_t r = script_index(row), c = script_index(col);
  DataPlanes p = read_planes(self);
  if (r < 0 || c < 0 || r >= p.rows || c >= p.cols) return QJSValue();
  const std::vector<double>& plane = imaginary ? p.im : p.re;
  const size_t at = static_cast<size_t>(r) + static_cast<size_t>(c) * static_cast<size_t>(p.rows);
  return QJSValue(at < plane.size() ? plane[at] : 0.0);
}

QJSValue CData::IValueAt(const QJSValue& row, const QJSValue& col) const {
  return IsComplex() ? element(true, row, col) : QJSValue();
}

bool CData::ensure(int32_t rows, int32_t cols, bool complex) {
  DataPlanes p = read_planes(data_);
  const bool was_complex = data_.IsValid() && data_.IsComplex();
  if (data_.IsValid() && rows <= p.rows && cols <= p.cols && (was_complex || !complex)) return true;
  DataPlanes g;
  g.rows = std::max(rows, p.rows);
  g.cols = std::max(cols, p.cols);
  const size_t n = static_cast<size_t>(g.rows) * static_cast<size_t>(g.cols);
  g.re.assign(n, 0.0);
  g.im.assign(n, 0.0);
  for (int32_t c = 0; c < p.cols; ++c)
    for (int32_t r = 0; r < p.rows; ++r) {
      const size_t from = static_cast<size_t>(r) + static_cast<size_t>(c) * p.rows;
      const size_t to = static_cast<size_t>(r) + static_cast<size_t>(c) * g.rows;
      g.re[to] = p.re[from];
      if (from < p.im.size()) g.im[to] = p.im[from];
    }
  return write_planes(factory_, data_, g, complex || was_complex);
}

void CData::SetValue(const QJSValue& v) {
  const ScriptShape s = script_shape(v);
  if (s.dims > 2) return raise(TEXT_TOO_MANY_DIMENSIONS);
  DataPlanes p;
  p.rows = std::max(1, s.rows);
  p.cols = std::max(1, s.cols);
  p.re.assign(static_cast<size_t>(p.rows) * p.cols, 0.0);
  for (int32_t c = 0; c < s.cols; ++c)
    for (int32_t r = 0; r < s.rows; ++r)
      p.re[static_cast<size_t>(r) + static_cast<size_t>(c) * p.rows] = script_number(script_element(v, s, r, c));
  write_planes(factory_, data_, p, false);
}

void CData::SetIValue(const QJSValue& v) {
  const ScriptShape s = script_shape(v);
  if (s.dims > 2) return raise(TEXT_TOO_MANY_DIMENSIONS);
  const int32_t rows = std::max(1, s.rows), cols = std::max(1, s.cols);
  if (data_.IsValid() && (data_.Rows() != rows || data_.Columns() != cols)) return raise(TEXT_DIMENSION_MISMATCH);
  if (!ensure(rows, cols, true)) return;
  DataPlanes p = read_planes(data_);
  p.im.resize(p.re.size(), 0.0);
  if (s.dims == 0) {
    p.im[0] = script_number(v);
  } else {
    for (int32_t c = 0; c < s.cols; ++c)
      for (int32_t r = 0; r < s.rows; ++r)
        p.im[static_cast<size_t>(r) + static_cast<size_t>(c) * p.rows] = script_number(script_element(v, s, r, c));
  }
  write_planes(factory_, data_, p, true);
}

void CData::set_element(bool imaginary, const QJSValue& row, const QJSValue& col, const QJSValue& v) {
  const int32_t r = script_index(row), c = script_index(col);
  if (r < 0 || c < 0 || !ensure(r + 1, c + 1, imaginary)) return;
  const int32_t rows = data_.Rows();
  if (double* p = imaginary ? data_.LockImaginary() : data_.Lock()) {
    p[static_cast<size_t>(r) + static_cast<size_t>(c) * rows] = script_number(v);
    if (imaginary) data_.UnlockImaginary();
    else data_.Unlock();
  }
}

CDataArray::~CDataArray() = default;

QJSValue CDataArray::Item(const QJSValue& index) const {
  const int32_t i = script_index(index);
  QJSEngine* engine = qjsEngine(this);
  if (i < 0 || i >= Count() || engine == nullptr) return QJSValue(QJSValue::NullValue);
  QObject* item = items_[static_cast<size_t>(i)].get();
  QJSEngine::setObjectOwnership(item, QJSEngine::CppOwnership);
  return engine->newQObject(item);
}

void CDataArray::AddValue(CLWDataFactory* factory, CLWDataValue& value) {
  auto view = std::make_unique<CData>(factory);
  view->data().Attach(value.Get());
  value.Destroy();
  items_.push_back(std::move(view));
}

void CDataArray::AddEmpty(CLWDataFactory* factory, int n) {
  for (int i = 0; i < n; ++i) items_.push_back(std::make_unique<CData>(factory));
}

bool CDataArray::CloneData(int i, CLWDataValue& out) const {
  auto* view = qobject_cast<CData*>(at(static_cast<size_t>(i)));
  if (view == nullptr || !view->data().IsValid()) return false;
  return out.Clone(view->data());
}

}  // namespace tsscript
