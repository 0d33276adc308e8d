// The value, scalar and vector forms of the cumulative distribution and quantile built-ins,
// each the frame applied to the member's kernel.
#include "distribution_frame.h"
#include "values/message_keys.h"

namespace statistical {

aError* parameter_error(XfnCallContext* ctx, Anyval* v, int pos) {
  if (kind_of(v) == Num) return nullptr;
  return mkError(ctx, is_function_like(v) ? keys::ILLEGAL_CONTEXT : keys::NON_SCALAR_VALUE, pos, 0);
}

}  // namespace statistical

STATISTICAL_THREE_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_THREE)
STATISTICAL_TWO_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_TWO)
STATISTICAL_FOUR_ARGUMENT_DISTRIBUTIONS(STATISTICAL_DEFINE_FOUR)
