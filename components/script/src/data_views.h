// The script's views of a step's data: CData shows one component data value (a matrix of
// doubles, column-major, with an optional imaginary plane) as numbers and arrays; CDataArray
// is the inputs or outputs collection (Item, Count) that holds CData or CtsDataValue objects.
// Element access by index is ValueAt/SetValueAt and IValueAt/SetIValueAt; Value and IValue
// are the whole planes.
#pragma once

#include <QJSValue>
#include <QObject>

#include <memory>
#include <vector>

#include "compbase/data_value.h"
#include "dimension_exponents.h"
#include "script_values.h"

namespace tsscript {

class CData final : public ZeroDimensionExponents {
  Q_OBJECT
  Q_PROPERTY(bool IsComplex READ IsComplex)
  Q_PROPERTY(int Rows READ Rows)
  Q_PROPERTY(int Cols READ Cols)
  Q_PROPERTY(bool IsString READ IsString)
  Q_PROPERTY(double Length READ zero WRITE ignore)
  Q_PROPERTY(QJSValue Value READ Value WRITE SetValue)
  Q_PROPERTY(QJSValue IValue READ IValue WRITE SetIValue)

 public:
  explicit CData(CLWDataFactory* factory) : factory_(factory) {}
  ~CData() override;

  bool IsComplex() const { return data_.IsValid() && data_.IsComplex(); }
  int Rows() const { return data_.IsValid() ? data_.Rows() : 0; }
  int Cols() const { return data_.IsValid() ? data_.Columns() : 0; }
  bool IsString() const { return false; }

  QJSValue Value() const { return plane(false); }
  void SetValue(const QJSValue& v);
  QJSValue IValue() const { return IsComplex() ? plane(true) : QJSValue(); }
  void SetIValue(const QJSValue& v);
  Q_INVOKABLE QJSValue ValueAt(const QJSValue& row, const QJSValue& col) const { return element(false, row, col); }
  Q_INVOKABLE void SetValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v) {
    set_element(false, row, col, v);
  }
  Q_INVOKABLE QJSValue IValueAt(const QJSValue& row, const QJSValue& col) const;
  Q_INVOKABLE void SetIValueAt(const QJSValue& row, const QJSValue& col, const QJSValue& v) {
    set_element(true, row, col, v);
  }
  Q_INVOKABLE bool IsDimensionless() const { return true; }
#define TS_CDATA_TEST(name, code) \
  Q_INVOKABLE bool name() const { return false; }
  TS_SCRIPT_DIMENSION_TESTS(TS_CDATA_TEST)
#undef TS_CDATA_TEST

  CLWDataValue& data() { return data_; }

 private:
  QJSValue plane(bool imaginary) const;
  QJSValue element(bool imaginary, const QJSValue& row, const QJSValue& col) const;
  // Sets one element, growing the data (complex for the imaginary part) as needed.
  void set_element(bool imaginary, const QJSValue& row, const QJSValue& col, const QJSValue& v);
  // Data of at least (rows x cols), complex when asked, keeping the elements; false on failure.
  bool ensure(int32_t rows, int32_t cols, bool complex);
  void raise(const char* text) const;

  CLWDataFactory* factory_;
  CLWDataValue data_;
};

class CDataArray final : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Count WRITE ignore)

 public:
  CDataArray() = default;
  ~CDataArray() override;

  int Count() const { return static_cast<int>(items_.size()); }
  void ignore(int) {}
  Q_INVOKABLE QJSValue Item(const QJSValue& index) const;

  // Appends a view that takes over the value's data.
  void AddValue(CLWDataFactory* factory, CLWDataValue& value);
  void AddEmpty(CLWDataFactory* factory, int n);
  // A copy of element i's data; false outside or without data.
  bool CloneData(int i, CLWDataValue& out) const;
  void Add(std::unique_ptr<QObject> item) { items_.push_back(std::move(item)); }
  QObject* at(size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<QObject>> items_;
};

}  // namespace tsscript
