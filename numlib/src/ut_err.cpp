// Error texts and the message routines, which print nothing.
#include <iterator>

#include "numlib/utilities.h"

namespace {

const char* const ERROR_TEXTS[] = {
    "OK, no error",
    "Memory allocation error",
    "Passed in a null pointer",
    "Illegal memory address",
    "Illegal data size",
    "Illegal data type",
    "Illegal data value",
    "Access past data bounds",
    "Divide by zero",
    "Input-output error",
    "Data overflow",
    "User interrupted calculation",
    "Singular or nearly singular matrix",
    "Iterative algorithm is not converging",
    "Cumulative roundoff errors",
    "Singularity encountered in data",
    "Feature has not been implemented",
};

}  // namespace

extern "C" {

// A code outside the table is refused (6) and leaves the text pointer as it was.
_mutil_errcode mutil_err_string(_mutil_errcode code, const char** text) {
  if (!text) return MUTIL_ERR_NULL_POINTER;
  if (code < 0 || code >= static_cast<int32_t>(std::size(ERROR_TEXTS)))
    return MUTIL_ERR_ILLEGAL_VALUE;
  *text = ERROR_TEXTS[code];
  return MUTIL_ERR_OK;
}

void mutil_msg_set_level(int32_t) {}
void mutil_msg_print_line(const char*) {}
void mutil_msg_print_time(const char*) {}
void mutil_abort(int32_t) {}
_mutil_errcode mutil_msg_print(int32_t, const char*) { return MUTIL_ERR_OK; }

}  // extern "C"
