#include "bus_values.h"

#include <QDBusMetaType>
#include <QDBusSignature>
#include <vector>

#include "desktop/automation_interfaces.h"
#include "desktop/value_object.h"
#include "platform/bstr.h"
#include "platform/safearray.h"

namespace tsauto {

namespace {

// The bus structures of two fields.
template <class First, class Second>
QDBusArgument& write_bus_pair(QDBusArgument& a, const First& first, const Second& second) {
  a.beginStructure();
  a << first << second;
  a.endStructure();
  return a;
}

template <class First, class Second>
const QDBusArgument& read_bus_pair(const QDBusArgument& a, First& first, Second& second) {
  a.beginStructure();
  a >> first >> second;
  a.endStructure();
  return a;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& a, const BusComplex& v) { return write_bus_pair(a, v.re, v.im); }
const QDBusArgument& operator>>(const QDBusArgument& a, BusComplex& v) { return read_bus_pair(a, v.re, v.im); }
QDBusArgument& operator<<(QDBusArgument& a, const BusComplexMatrix& v) { return write_bus_pair(a, v.re, v.im); }
const QDBusArgument& operator>>(const QDBusArgument& a, BusComplexMatrix& v) { return read_bus_pair(a, v.re, v.im); }
QDBusArgument& operator<<(QDBusArgument& a, const BusUnitValue& v) { return write_bus_pair(a, v.value, v.unit); }
const QDBusArgument& operator>>(const QDBusArgument& a, BusUnitValue& v) { return read_bus_pair(a, v.value, v.unit); }

void register_bus_value_types() {
  static const bool registered = [] {
    qDBusRegisterMetaType<QList<double>>();
    qDBusRegisterMetaType<QList<QList<double>>>();
    qDBusRegisterMetaType<BusComplex>();
    qDBusRegisterMetaType<BusComplexMatrix>();
    qDBusRegisterMetaType<BusUnitValue>();
    qDBusRegisterMetaType<QList<QDBusObjectPath>>();
    return true;
  }();
  (void)registered;
}

namespace {

using Rows = std::vector<std::vector<double>>;

bool read_number_from_arg(const QDBusArgument& arg, double& out) {
  const QVariant v = arg.asVariant();
  bool ok = false;
  out = v.toDouble(&ok);
  return ok;
}

// A number of any bus width.
bool number_of(const QVariant& v, double& out) {
  switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
      out = v.toDouble();
      return true;
    default:
      return false;
  }
}

bool read_row(const QDBusArgument& arg, std::vector<double>& row) {
  if (arg.currentType() != QDBusArgument::ArrayType) return false;
  arg.beginArray();
  while (!arg.atEnd()) {
    double x = 0;
    if (arg.currentType() != QDBusArgument::BasicType) return false;
    const QVariant item = arg.asVariant();
    if (!number_of(item, x)) return false;
    row.push_back(x);
  }
  arg.endArray();
  return true;
}

ts::Variant matrix_variant(const Rows& rows) {
  ts::Variant out;
  const uint32_t r = static_cast<uint32_t>(rows.size());
  const uint32_t c = r > 0 ? static_cast<uint32_t>(rows[0].size()) : 0;
  SAFEARRAYBOUND bounds[2] = {{r, 0}, {c, 0}};
  SAFEARRAY* array = SafeArrayCreate(VT_R8, 2, bounds);
  if (array == nullptr) return out;
  for (uint32_t i = 0; i < r; ++i)
    for (uint32_t j = 0; j < c; ++j) {
      const int32_t at[2] = {static_cast<int32_t>(i), static_cast<int32_t>(j)};
      SafeArrayPutElement(array, at, &rows[i][j]);
    }
  out.vt = VT_ARRAY | VT_R8;
  out.parray = array;
  return out;
}

bool rows_of(SAFEARRAY* array, Rows& rows) {
  if (array == nullptr) return false;
  VARTYPE vt = VT_EMPTY;
  SafeArrayGetVartype(array, &vt);
  if (vt != VT_R8) return false;
  const uint32_t dims = SafeArrayGetDim(array);
  int32_t lo1 = 0, hi1 = -1, lo2 = 0, hi2 = 0;
  SafeArrayGetLBound(array, 1, &lo1);
  SafeArrayGetUBound(array, 1, &hi1);
  if (dims == 2) {
    SafeArrayGetLBound(array, 2, &lo2);
    SafeArrayGetUBound(array, 2, &hi2);
  } else if (dims != 1) {
    return false;
  }
  for (int32_t i = lo1; i <= hi1; ++i) {
    std::vector<double> row;
    for (int32_t j = lo2; j <= hi2; ++j) {
      const int32_t at[2] = {i, j};
      double x = 0;
      SafeArrayGetElement(array, at, &x);
      row.push_back(x);
    }
    rows.push_back(std::move(row));
  }
  return true;
}

QList<QList<double>> to_bus_rows(const Rows& rows) {
  QList<QList<double>> out;
  for (const auto& row : rows) out.append(QList<double>(row.begin(), row.end()));
  return out;
}

}  // namespace

bool bus_to_variant_pair(const QVariant& given, ts::Variant& real, ts::Variant& imaginary, QString* problem,
                         QString* unit) {
  QVariant value = given;
  if (value.canConvert<QDBusVariant>() && value.metaType() == QMetaType::fromType<QDBusVariant>())
    value = value.value<QDBusVariant>().variant();
  double x = 0;
  if (value.metaType().id() == QMetaType::Bool) {
    real = ts::Variant(value.toBool() ? 1.0 : 0.0);
    return true;
  }
  if (number_of(value, x)) {
    real = ts::Variant(x);
    return true;
  }
  if (value.metaType().id() == QMetaType::QString) {
    real = ts::Variant(std::string_view(value.toString().toStdString()));
    return true;
  }
  if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
    const QDBusArgument arg = value.value<QDBusArgument>();
    const QString signature = arg.currentSignature();
    if (signature == QLatin1String("ad") || signature == QLatin1String("ai") || signature == QLatin1String("ax")) {
      std::vector<double> column;
      if (read_row(arg, column)) {
        if (column.empty()) {
          if (problem != nullptr) *problem = QStringLiteral("a column needs at least one number");
          return false;
        }
        Rows rows;
        for (double c : column) rows.push_back({c});
        real = matrix_variant(rows);
        return true;
      }
    } else if (signature == QLatin1String("aad") || signature == QLatin1String("aai") ||
               signature == QLatin1String("aax")) {
      Rows rows;
      bool ok = true;
      arg.beginArray();
      while (ok && !arg.atEnd()) {
        std::vector<double> row;
        ok = read_row(arg, row);
        if (ok && !rows.empty() && row.size() != rows[0].size()) ok = false;
        rows.push_back(std::move(row));
      }
      if (ok) arg.endArray();
      if (ok && !rows.empty() && !rows[0].empty()) {
        real = matrix_variant(rows);
        return true;
      }
      if (problem != nullptr) *problem = QStringLiteral("a matrix needs rows of equal, nonzero length");
      return false;
    } else if (signature == QLatin1String("(vs)") && unit != nullptr) {
      BusUnitValue united;
      arg >> united;
      const QVariant inner = united.value.variant();
      if (inner.metaType() == QMetaType::fromType<QDBusArgument>() &&
          inner.value<QDBusArgument>().currentSignature() == QLatin1String("(vs)")) {
        if (problem != nullptr) *problem = QStringLiteral("a value takes one unit");
        return false;
      }
      if (!bus_to_variant_pair(inner, real, imaginary, problem, nullptr)) return false;
      *unit = united.unit;
      return true;
    } else if (signature == QLatin1String("(dd)")) {
      double re = 0, im = 0;
      arg.beginStructure();
      const bool ok = read_number_from_arg(arg, re) && read_number_from_arg(arg, im);
      arg.endStructure();
      if (ok) {
        real = ts::Variant(re);
        imaginary = ts::Variant(im);
        return true;
      }
    }
    if (problem != nullptr)
      *problem = QStringLiteral("a value of bus type '%1' cannot be given to a worksheet").arg(signature);
    return false;
  }
  if (problem != nullptr)
    *problem = QStringLiteral("a value of type '%1' cannot be given to a worksheet").arg(QString::fromLatin1(value.typeName()));
  return false;
}

QDBusVariant variant_to_bus(const VARIANT& value) {
  switch (value.vt) {
    case VT_I2: return QDBusVariant(QVariant(static_cast<int>(value.iVal)));
    case VT_I4: return QDBusVariant(QVariant(static_cast<int>(value.lVal)));
    case VT_R8: return QDBusVariant(QVariant(value.dblVal));
    case VT_BOOL: return QDBusVariant(QVariant(value.boolVal != VARIANT_FALSE));
    case VT_BSTR: return QDBusVariant(QVariant(QString::fromStdString(ts::utf8_from_bstr(value.bstrVal))));
    default: return QDBusVariant(QVariant(QString()));
  }
}

QDBusVariant value_to_bus(IValue& value) {
  int32_t kind = 0;
  ts::Variant real, imaginary;
  ts::Bstr unit;
  value.get_Kind(&kind);
  value.get_Real(&real);
  value.get_Imaginary(&imaginary);
  value.get_Unit(&unit);
  QVariant plain;
  if (kind == VALUE_TEXT) {
    plain = QString::fromStdString(ts::utf8_from_bstr(real.bstrVal));
  } else if (kind == VALUE_NUMBER) {
    const double re = real.vt == VT_R8 ? real.dblVal : 0;
    if (imaginary.vt == VT_R8 && imaginary.dblVal != 0)
      plain = QVariant::fromValue(BusComplex{re, imaginary.dblVal});
    else
      plain = re;
  } else {
    Rows re, im;
    rows_of(real.vt == (VT_ARRAY | VT_R8) ? real.parray : nullptr, re);
    if (imaginary.vt == (VT_ARRAY | VT_R8) && rows_of(imaginary.parray, im))
      plain = QVariant::fromValue(BusComplexMatrix{to_bus_rows(re), to_bus_rows(im)});
    else
      plain = QVariant::fromValue(to_bus_rows(re));
  }
  if (!unit.empty()) return QDBusVariant(QVariant::fromValue(BusUnitValue{QDBusVariant(plain), QString::fromStdString(unit.utf8())}));
  return QDBusVariant(plain);
}

}  // namespace tsauto
