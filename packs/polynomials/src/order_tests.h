// The argument tests of the six polynomials, each a kernel of the element-wise form:
// (out, fixed operands..., point). Failures are thrown as message keys.
#pragma once

#include "values/views.h"

namespace polynomials {

void tcheb_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void ucheb_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void her_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void jac_kernel(scalar_val& out, const scalar_val& n, const scalar_val& alpha,
                const scalar_val& beta, const scalar_val& x);
void lag_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);
void leg_kernel(scalar_val& out, const scalar_val& n, const scalar_val& x);

}  // namespace polynomials
