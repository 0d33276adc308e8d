// What the script's values and units share: the base-dimension exponents Mass to Current, each
// read as 0, writes ignored (Length is each class's own).
#pragma once

#include <QObject>

namespace tsscript {

class ZeroDimensionExponents : public QObject {
  Q_OBJECT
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
};

}  // namespace tsscript
