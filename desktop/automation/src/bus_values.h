// Values between the bus and the automation objects: a bus value given to SetValue or an
// index becomes a VARIANT; a value object of GetValue becomes a bus variant (d, (dd), s, aad,
// (aadaad), and (vs) for a value with its unit).
#pragma once

#include <QDBusArgument>
#include <QDBusVariant>
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/variant.h"

namespace tsauto {

struct IValue;

struct BusComplex {
  double re = 0;
  double im = 0;
};
struct BusComplexMatrix {
  QList<QList<double>> re;
  QList<QList<double>> im;
};
struct BusUnitValue {
  QDBusVariant value;
  QString unit;
};

QDBusArgument& operator<<(QDBusArgument& a, const BusComplex& v);
const QDBusArgument& operator>>(const QDBusArgument& a, BusComplex& v);
QDBusArgument& operator<<(QDBusArgument& a, const BusComplexMatrix& v);
const QDBusArgument& operator>>(const QDBusArgument& a, BusComplexMatrix& v);
QDBusArgument& operator<<(QDBusArgument& a, const BusUnitValue& v);
const QDBusArgument& operator>>(const QDBusArgument& a, BusUnitValue& v);

// Registers the types above with the bus library (once).
void register_bus_value_types();

// A bus value as a value VARIANT pair: numbers of every width, booleans, texts, arrays of
// numbers (a column), arrays of arrays of numbers (rows), (dd) complex numbers, and with `unit`
// any of these in a unit as GetValue answers it, (vs). False with the reason for any other
// shape.
bool bus_to_variant_pair(const QVariant& value, ts::Variant& real, ts::Variant& imaginary, QString* problem,
                         QString* unit = nullptr);
// The value object as a bus variant.
QDBusVariant value_to_bus(IValue& value);
// A VARIANT (GetOption's answer) as a bus variant: numbers, booleans and texts.
QDBusVariant variant_to_bus(const VARIANT& value);

}  // namespace tsauto

Q_DECLARE_METATYPE(tsauto::BusComplex)
Q_DECLARE_METATYPE(tsauto::BusComplexMatrix)
Q_DECLARE_METATYPE(tsauto::BusUnitValue)
