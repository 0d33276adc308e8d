#include "script_values.h"

#include <cmath>
#include <limits>

namespace tsscript {

int32_t script_index(const QJSValue& v) {
  if (!v.isNumber()) return 0;
  const double d = v.toNumber();
  if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int32_t>::min() ||
      d > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int32_t>(d);
}

double script_number(const QJSValue& v) {
  if (v.isNumber()) return v.toNumber();
  if (v.isBool()) return v.toBool() ? -1.0 : 0.0;
  if (v.isString()) {
    const double d = v.toNumber();
    return std::isnan(d) ? 0.0 : d;
  }
  return 0.0;
}

ScriptShape script_shape(const QJSValue& v) {
  ScriptShape s;
  if (!v.isArray()) return s;
  s.dims = 1;
  s.rows = v.property(QStringLiteral("length")).toInt();
  s.cols = 1;
  for (int32_t r = 0; r < s.rows; ++r) {
    const QJSValue row = v.property(static_cast<quint32>(r));
    if (!row.isArray()) continue;
    if (s.dims == 1) {
      s.dims = 2;
      s.cols = 0;
    }
    const int32_t n = row.property(QStringLiteral("length")).toInt();
    if (n > s.cols) s.cols = n;
    for (int32_t c = 0; c < n; ++c)
      if (row.property(static_cast<quint32>(c)).isArray()) s.dims = 3;
  }
  return s;
}

QJSValue script_element(const QJSValue& v, const ScriptShape& shape, int32_t r, int32_t c) {
  if (shape.dims == 0) return v;
  const QJSValue row = v.property(static_cast<quint32>(r));
  if (shape.dims == 1) return row;
  if (!row.isArray()) return c == 0 ? row : QJSValue(0);
  if (c >= row.property(QStringLiteral("length")).toInt()) return QJSValue(0);
  return row.property(static_cast<quint32>(c));
}

}  // namespace tsscript
