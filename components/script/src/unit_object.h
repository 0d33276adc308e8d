// CUnit: the unit object a script or host may make by its class name; its base-dimension
// exponents read 0 (writes are ignored) and every dimension test answers true.
#pragma once

#include <QObject>

#include "dimension_exponents.h"
#include "script_values.h"

namespace tsscript {

class CUnit final : public ZeroDimensionExponents {
  Q_OBJECT
  Q_PROPERTY(double Length READ zero WRITE ignore)

 public:
  Q_INVOKABLE bool IsDimensionless() const { return true; }
#define TS_CUNIT_TEST(name, code) \
  Q_INVOKABLE bool name() const { return true; }
  TS_SCRIPT_DIMENSION_TESTS(TS_CUNIT_TEST)
#undef TS_CUNIT_TEST
};

// A new unit object by its class name ("Unit"); null for any other name.
QObject* create_script_object(const char* class_name);

}  // namespace tsscript
