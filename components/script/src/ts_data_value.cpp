#include "ts_data_value.h"

#include <QJSEngine>

#include <cstring>
#include <string>

#include "platform/class_table.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/views.h"

namespace tsscript {
namespace {

bool value_is(const sAnyval* v, BaseType kind) {
  return v != nullptr && !is_pseudo_pointer(v) && v->type == kind;
}

sAnyval* make_number(ItsAllocator* gc, double re, double im) {
  sComplex* c = nullptr;
  if (FAILED(gc->mkComplex(&c)) || c == nullptr) return nullptr;
  c->type = Num;
  c->data.rp = re;
  c->data.ip = im;
  return reinterpret_cast<sAnyval*>(c);
}

sAnyval* make_text(ItsAllocator* gc, const QString& s) {
  return reinterpret_cast<sAnyval*>(aString::mk(gc, s.toLatin1().constData()));
}

void zero_plane(double* p, const sMatrix* m) {
  if (p != nullptr) std::memset(p, 0, m->data.allocSize);
}

// A zero real matrix of rows x cols.
aMatrix* make_matrix(ItsAllocator* gc, int32_t rows, int32_t cols) {
  aMatrix* m = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  if (m != nullptr) zero_plane(m->data.rvp, m);
  return m;
}

double* imaginary_plane(ItsAllocator* gc, aMatrix* m) {
  if (m->data.ivp == nullptr) {
    double* p = aMatrix::mkDbl(gc, static_cast<int>(m->data.allocSize / sizeof(double)));
    if (p == nullptr) return nullptr;
    zero_plane(p, m);
    m->data.ivp = p;
  }
  return m->data.ivp;
}

size_t element_at(const sMatrix* m, int32_t r, int32_t c) {
  return static_cast<size_t>(r) + static_cast<size_t>(c) * static_cast<size_t>(m->_anr);
}

void put_embedded(aMatrix* m, int32_t r, int32_t c, sAnyval* v) {
  if (value_is(v, Mat)) {
    auto* inner = reinterpret_cast<sMatrix*>(v);
    ++inner->_copy_on_write_info;
    inner->_flags |= MATRIX_SHARED;
  }
  m->_flags |= MATRIX_HAS_EMBEDDED;
  m->data.rvp[element_at(m, r, c)] = make_embedded(v);
}

// A number in both planes, anything else embedded in the real plane.
void put_value(ItsAllocator* gc, aMatrix* m, int32_t r, int32_t c, sAnyval* v) {
  if (value_is(v, Num)) {
    const auto* n = reinterpret_cast<const sComplex*>(v);
    m->data.rvp[element_at(m, r, c)] = n->data.rp;
    if (n->data.ip != 0.0)
      if (double* im = imaginary_plane(gc, m)) im[element_at(m, r, c)] = n->data.ip;
  } else if (v != nullptr) {
    put_embedded(m, r, c, v);
  }
}

bool grow(ItsAllocator* gc, aMatrix* m, int32_t r, int32_t c) {
  if (r < m->rows() && c < m->cols()) return true;
  try {
    return gc->gcResizeMatrix(nullptr, m, std::max(r, m->rows() - 1), std::max(c, m->cols() - 1), 1,
                              m->data.ivp != nullptr ? 1 : 0) == S_OK;
  } catch (const char*) {
    return false;
  }
}

QJSValue engine_to_script(QJSEngine* engine, const sAnyval* v, bool imaginary, int depth);

QJSValue element_to_script(QJSEngine* engine, double e, int depth) {
  if (!is_embedded(e)) return QJSValue(plain_number(e));
  const sAnyval* inner = embedded_value(e);
  if (value_is(inner, Str))
    return QJSValue(QString::fromLatin1(reinterpret_cast<const sString*>(inner)->data.val));
  if (value_is(inner, Mat) && depth < 32) return engine_to_script(engine, inner, false, depth + 1);
  return QJSValue(0);
}

QJSValue engine_to_script(QJSEngine* engine, const sAnyval* v, bool imaginary, int depth) {
  if (value_is(v, Num)) {
    const auto* n = reinterpret_cast<const sComplex*>(v);
    if (!imaginary) return QJSValue(n->data.rp);
    return n->data.ip != 0.0 ? QJSValue(n->data.ip) : QJSValue();
  }
  if (value_is(v, Str)) {
    return imaginary ? QJSValue() : QJSValue(QString::fromLatin1(reinterpret_cast<const sString*>(v)->data.val));
  }
  if (!value_is(v, Mat) || engine == nullptr) return QJSValue();
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const double* plane = imaginary ? m->data.ivp : m->data.rvp;
  if (plane == nullptr) return QJSValue();
  const int32_t rows = m->data.dims[0], cols = m->data.dims[1];
  auto cell = [&](int32_t r, int32_t c) {
    const double e = plane[element_at(m, r, c)];
    return imaginary ? QJSValue(is_embedded(e) ? 0.0 : plain_number(e)) : element_to_script(engine, e, depth);
  };
  QJSValue out = engine->newArray(static_cast<uint>(rows));
  for (int32_t r = 0; r < rows; ++r) {
    if (cols == 1) {
      out.setProperty(static_cast<quint32>(r), cell(r, 0));
      continue;
    }
    QJSValue row = engine->newArray(static_cast<uint>(cols));
    for (int32_t c = 0; c < cols; ++c) row.setProperty(static_cast<quint32>(c), cell(r, c));
    out.setProperty(static_cast<quint32>(r), row);
  }
  return out;
}

// A script value (and an imaginary part, possibly undefined) as an engine value; null when it
// makes none.
sAnyval* script_to_engine(ItsAllocator* gc, const QJSValue& re, const QJSValue& im) {
  if (re.isString()) return make_text(gc, re.toString());
  const ScriptShape s = script_shape(re);
  if (s.dims == 0) {
    if (re.isUndefined() && im.isUndefined()) return nullptr;
    if (!re.isNumber() && !re.isBool() && !re.isUndefined() && !re.isNull()) return nullptr;
    return make_number(gc, script_number(re), im.isUndefined() ? 0.0 : script_number(im));
  }
  if (s.dims > 2 || s.rows < 1 || s.cols < 1) return nullptr;
  aMatrix* m = make_matrix(gc, s.rows, s.cols);
  if (m == nullptr) return nullptr;
  const ScriptShape si = script_shape(im);
  for (int32_t c = 0; c < s.cols; ++c)
    for (int32_t r = 0; r < s.rows; ++r) {
      const QJSValue e = script_element(re, s, r, c);
      if (e.isString())
        put_embedded(m, r, c, make_text(gc, e.toString()));
      else
        m->data.rvp[element_at(m, r, c)] = script_number(e);
      if (si.dims > 0 && r < si.rows && c < si.cols) {
        const double i = script_number(script_element(im, si, r, c));
        if (i != 0.0)
          if (double* p = imaginary_plane(gc, m)) p[element_at(m, r, c)] = i;
      }
    }
  return reinterpret_cast<sAnyval*>(m);
}

constexpr double kUnitMarkerLarge = 1.7976931348623157e308;
constexpr double kUnitMarkerSmall = 2.2250738585072014e-308;

}  // namespace

CtsDataValue::CtsDataValue(ItsAllocator* gc, sAnyval* pair, int32_t unit_system) : system_(unit_system) {
  if (gc != nullptr &&
      SUCCEEDED(gc->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(collector_.ReleaseAndGetAddressOf()))) &&
      collector_) {
    if (SUCCEEDED(collector_->AllocHandle(&cell_)) && cell_ != nullptr) {
      gc_ = gc;
      *cell_ = pair;
    } else {
      cell_ = nullptr;
      collector_.Reset();
    }
  }
  void* units = nullptr;
  if (SUCCEEDED(ts::create_object(PROGID_CoreUnits9_Independent, ICoreUnits::iid, &units)) && units != nullptr)
    units_.Attach(static_cast<ICoreUnits*>(units));
}

CtsDataValue::~CtsDataValue() {
  if (collector_ && cell_ != nullptr) collector_->RemoveHandle(cell_);
}

sAnyval* CtsDataValue::value() const {
  if (cell_ == nullptr || !value_is(*cell_, APair)) return nullptr;
  return reinterpret_cast<sPair*>(*cell_)->_first;
}

sAnyval* CtsDataValue::unit() const {
  if (cell_ == nullptr || !value_is(*cell_, APair)) return nullptr;
  sAnyval* u = reinterpret_cast<sPair*>(*cell_)->_second;
  return value_is(u, Unit) ? u : nullptr;
}

void CtsDataValue::store(sAnyval* v) {
  if (gc_ == nullptr || cell_ == nullptr) return;
  sAnyval* u = unit();
  if (u == nullptr) u = reinterpret_cast<sAnyval*>(aUnit::mk(gc_, UnitPowers{}));
  *cell_ = reinterpret_cast<sAnyval*>(aPair::mk(gc_, static_cast<Anyval*>(v), static_cast<Anyval*>(u)));
}

void CtsDataValue::raise(const char* text) const {
  if (QJSEngine* e = qjsEngine(this)) e->throwError(QString::fromUtf8(text));
}

bool CtsDataValue::IsComplex() const {
  const sAnyval* v = value();
  if (value_is(v, Num)) return reinterpret_cast<const sComplex*>(v)->data.ip != 0.0;
  return value_is(v, Mat) && reinterpret_cast<const sMatrix*>(v)->data.ivp != nullptr;
}

int CtsDataValue::Rows() const {
  const sAnyval* v = value();
  if (v == nullptr) return 0;
  return value_is(v, Mat) ? reinterpret_cast<const sMatrix*>(v)->data.dims[0] : 1;
}

int CtsDataValue::Cols() const {
  const sAnyval* v = value();
  if (v == nullptr) return 0;
  return value_is(v, Mat) ? reinterpret_cast<const sMatrix*>(v)->data.dims[1] : 1;
}

bool CtsDataValue::IsString() const { return value_is(value(), Str); }

QJSValue CtsDataValue::Length() const {
  QJSEngine* e = qjsEngine(this);
  if (e == nullptr) return QJSValue();
  QJSValue pair = e->newArray(2);
  pair.setProperty(0, 0.0);
  pair.setProperty(1, QStringLiteral("m"));
  return pair;
}

bool CtsDataValue::IsDimensionless() const {
  const sAnyval* u = unit();
  if (u == nullptr || u == reinterpret_cast<const sAnyval*>(sUnitZero)) return true;
  const auto* unit_record = reinterpret_cast<const sUnit*>(u);
  if (value_is(unit_record->_delayed, Num)) {
    const auto* d = reinterpret_cast<const sComplex*>(unit_record->_delayed);
    if (d->data.rp == 0.0 && d->data.ip == 0.0) return true;
  }
  const double* e = unit_record->_powers.dims;
  const double L = kUnitMarkerLarge, S = kUnitMarkerSmall;
  if (e[0] == L && e[1] == S && e[2] == L && e[3] == L && e[4] == S && e[5] == L && e[6] == S && e[7] == L)
    return true;
  for (int i = 0; i < 9; ++i)
    if (e[i] != 0.0) return false;
  return true;
}

// The units class lives in the engine's module and is reached by its interface id alone; the
// interface's type there is another declaration of the same slots, which the sanitizer's type
// check of virtual calls cannot match.
__attribute__((no_sanitize("vptr"))) bool CtsDataValue::dimension_is(int32_t code) const {
  const sAnyval* u = unit();
  if (u == nullptr || !units_) return false;
  int32_t dimension = -1;
  return SUCCEEDED(units_->findWhatDim(system_, reinterpret_cast<const sUnit*>(u)->_powers.dims, &dimension)) &&
         dimension == code;
}

QJSValue CtsDataValue::whole(bool imaginary) const {
  return engine_to_script(qjsEngine(this), value(), imaginary, 0);
}

QJSValue CtsDataValue::element(bool imaginary, const QJSValue& row, const QJSValue& col) const {
  const sAnyval* v = value();
  if (v == nullptr) return QJSValue();
  const int32_t r = script_index(row), c = script_index(col);
  if (r < 0 || c < 0 || r >= Rows() || c >= Cols()) return QJSValue();
  if (!value_is(v, Mat)) return whole(imaginary);
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  if (imaginary) {
    const double e = m->data.ivp != nullptr ? m->data.ivp[element_at(m, r, c)] : 0.0;
    return QJSValue(is_embedded(e) ? 0.0 : plain_number(e));
  }
  if (m->data.rvp == nullptr) return QJSValue(0.0);
  const double e = m->data.rvp[element_at(m, r, c)];
  if (is_embedded(e)) return engine_to_script(qjsEngine(this), embedded_value(e), false, 1);
  return QJSValue(plain_number(e));
}

void CtsDataValue::SetValue(const QJSValue& v) {
  if (gc_ == nullptr) return;
  store(script_to_engine(gc_, v, whole(true)));
}

void CtsDataValue::SetIValue(const QJSValue& v) {
  if (gc_ == nullptr) return;
  QJSValue re = whole(false);
  if (re.isUndefined()) re = QJSValue(0);
  store(script_to_engine(gc_, re, v));
}

void CtsDataValue::SetValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v) {
  if (gc_ == nullptr) return;
  const int32_t r = script_index(row), c = script_index(col);
  if (r < 0 || c < 0) return;
  sAnyval* current = value();
  if (value_is(current, Num) && r == 0 && c == 0) {
    const double im = reinterpret_cast<sComplex*>(current)->data.ip;
    store(script_to_engine(gc_, v, im != 0.0 ? QJSValue(im) : QJSValue()));
    return;
  }
  if (current == nullptr && r == 0 && c == 0) {
    store(script_to_engine(gc_, v, QJSValue()));
    return;
  }
  sAnyval* written = script_to_engine(gc_, v, QJSValue());
  if (value_is(current, Num) || current == nullptr) {
    aMatrix* m = make_matrix(gc_, r + 1, c + 1);
    if (m == nullptr) return;
    if (current != nullptr) put_value(gc_, m, 0, 0, current);
    put_value(gc_, m, r, c, written);
    store(reinterpret_cast<sAnyval*>(m));
    return;
  }
  if (!value_is(current, Mat)) return;
  auto* m = reinterpret_cast<aMatrix*>(current);
  if (!grow(gc_, m, r, c)) return;
  if (value_is(written, Num)) {
    const double x = reinterpret_cast<sComplex*>(written)->data.rp;
    if (m->data.rvp == nullptr && x == 0.0) return;
    if (m->data.rvp == nullptr) {
      m->data.rvp = aMatrix::mkDbl(gc_, static_cast<int>(m->data.allocSize / sizeof(double)));
      if (m->data.rvp == nullptr) return;
      zero_plane(m->data.rvp, m);
    }
    m->data.rvp[element_at(m, r, c)] = x;
  } else if (written != nullptr && m->data.rvp != nullptr) {
    put_embedded(m, r, c, written);
  }
}

void CtsDataValue::SetIValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v) {
  if (gc_ == nullptr) return;
  const int32_t r = script_index(row), c = script_index(col);
  if (r < 0 || c < 0) return;
  sAnyval* written = script_to_engine(gc_, v, QJSValue());
  if (written == nullptr) return;
  if (!value_is(written, Num)) return raise(TEXT_ILLEGAL_DATA_TYPE);
  const double x = reinterpret_cast<sComplex*>(written)->data.rp;
  sAnyval* current = value();
  aMatrix* m = nullptr;
  if (current == nullptr) {
    m = make_matrix(gc_, r + 1, c + 1);
  } else if (value_is(current, Mat)) {
    m = reinterpret_cast<aMatrix*>(current);
    if (!grow(gc_, m, r, c)) return;
  } else {
    return;
  }
  if (m == nullptr) return;
  if (x != 0.0 || m->data.ivp != nullptr)
    if (double* im = imaginary_plane(gc_, m)) im[element_at(m, r, c)] = x;
  if (current == nullptr) store(reinterpret_cast<sAnyval*>(m));
}

}  // namespace tsscript
