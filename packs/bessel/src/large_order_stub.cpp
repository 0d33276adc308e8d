#include "core.h"
namespace bessel {
void ZBUNI(double, double, double, int, int, double*, double*, int& nz, int, int& nlast, const Tolerances&) { nz = -2; nlast = 0; }
void ZBUNK(double, double, double, int, int, int, double*, double*, int& nz, const Tolerances&) { nz = -2; }
}
