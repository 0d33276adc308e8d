// CtsDataValue: one engine value with its unit, as a worksheet evaluation's script sees its
// inputs and outputs: Value and IValue (whole, or by ValueAt/SetValueAt and IValueAt/
// SetIValueAt), Rows, Cols, IsComplex, IsString and the dimension tests of the engine's units
// class. The pair (value . unit) is held in a root of the collector while the object lives.
#pragma once

#include <QJSValue>
#include <QObject>

#include "values/core_units_interface.h"
#include "platform/com_object.h"
#include "dimension_exponents.h"
#include "script_values.h"
#include "values/allocator.h"
#include "values/garbage_collector.h"

namespace tsscript {

class CtsDataValue final : public ZeroDimensionExponents {
  Q_OBJECT
  Q_PROPERTY(bool IsComplex READ IsComplex)
  Q_PROPERTY(int Rows READ Rows)
  Q_PROPERTY(int Cols READ Cols)
  Q_PROPERTY(bool IsString READ IsString)
  Q_PROPERTY(QJSValue Length READ Length WRITE ignore_value)
  Q_PROPERTY(QJSValue Value READ Value WRITE SetValue)
  Q_PROPERTY(QJSValue IValue READ IValue WRITE SetIValue)

 public:
  // Without an allocator the object holds nothing: writes do nothing, reads answer nothing.
  CtsDataValue(ItsAllocator* gc, sAnyval* pair, int32_t unit_system);
  ~CtsDataValue() override;

  bool IsComplex() const;
  int Rows() const;
  int Cols() const;
  bool IsString() const;
  void ignore_value(const QJSValue&) {}
  QJSValue Length() const;
  QJSValue Value() const { return whole(false); }
  void SetValue(const QJSValue& v);
  QJSValue IValue() const { return whole(true); }
  void SetIValue(const QJSValue& v);
  Q_INVOKABLE QJSValue ValueAt(const QJSValue& row, const QJSValue& col) const { return element(false, row, col); }
  Q_INVOKABLE QJSValue IValueAt(const QJSValue& row, const QJSValue& col) const { return element(true, row, col); }
  Q_INVOKABLE void SetValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v);
  Q_INVOKABLE void SetIValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v);
  Q_INVOKABLE bool IsDimensionless() const;
#define TS_TSDATA_TEST(name, code) \
  Q_INVOKABLE bool name() const { return dimension_is(code); }
  TS_SCRIPT_DIMENSION_TESTS(TS_TSDATA_TEST)
#undef TS_TSDATA_TEST

  // The value (the pair's first element) and its unit; null when none.
  sAnyval* value() const;
  sAnyval* unit() const;
  bool dimension_is(int32_t code) const;

 private:
  QJSValue whole(bool imaginary) const;
  QJSValue element(bool imaginary, const QJSValue& row, const QJSValue& col) const;
  void store(sAnyval* value);
  void raise(const char* text) const;

  ItsAllocator* gc_ = nullptr;
  ts::ComPtr<IGarbageCollector> collector_;
  sAnyval** cell_ = nullptr;
  int32_t system_ = 0;
  ts::ComPtr<ICoreUnits> units_;
};

}  // namespace tsscript
