// CUnit: the unit object a script or host may make by its class name; its base-dimension
// exponents read 0 (writes are ignored) and every dimension test answers true.
#pragma once

#include <QObject>

#include "script_values.h"

namespace tsscript {

class CUnit final : public QObject {
  Q_OBJECT
  Q_PROPERTY(double Length READ zero WRITE ignore)
  Q_PROPERTY(double Mass READ zero WRITE ignore)
  Q_PROPERTY(double Time READ zero WRITE ignore)
  Q_PROPERTY(double Charge READ zero WRITE ignore)
  Q_PROPERTY(double Temperature READ zero WRITE ignore)
  Q_PROPERTY(double Luminosity READ zero WRITE ignore)
  Q_PROPERTY(double Substance READ zero WRITE ignore)
  Q_PROPERTY(double Current READ zero WRITE ignore)

 public:
  double zero() const { return 0.0; }
  void ignore(double) {}
  Q_INVOKABLE bool IsDimensionless() const { return true; }
#define TS_CUNIT_TEST(name, code) \
  Q_INVOKABLE bool name() const { return true; }
  TS_SCRIPT_DIMENSION_TESTS(TS_CUNIT_TEST)
#undef TS_CUNIT_TEST
};

// A new unit object by its class name ("Unit"); null for any other name.
QObject* create_script_object(const char* class_name);

}  // namespace tsscript
