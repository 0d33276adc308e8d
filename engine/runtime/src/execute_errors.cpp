// Error values with location chains: an error keeps the place it arose at, and each place it
// passes through on its way out is chained in front of it as the cause's successor.
#include "runtime/execute.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace {

// A new error of e's message and extra text with the given location, argument and cause.
Anyval* error_like(ItsAllocator* gc, const sError* e, int32_t location, int32_t argument,
                   sAnyval* cause) {
  aError* copy = aError::mk(gc, static_cast<const aString*>(e->description), location, argument,
                            static_cast<Anyval*>(cause));
  copy->extended_info = e->extended_info;
  return value_of(copy);
}

}  // namespace

Anyval* Execute::make_error_at(const char* key, int32_t location, int32_t argument) {
  Anyval* error = value_of(mkError(&ctx_, key, argument, 0));
  return attach_error_location(
      error, location != 0 ? location : static_cast<int32_t>(context_->location));
}

Anyval* Execute::attach_error_location(Anyval* error, int32_t location) {
  if (!is_kind(error, Err)) return error;
  const auto* e = as<sError>(error);
  Anyval* result = error;
  if (location == 0) {
    if (words_[0] != nullptr && error != words_[0])
      result = error_like(gc_, e, e->_error, e->param_no,
                          e->_next_error != nullptr ? e->_next_error : words_[0]);
  } else if (error == words_[0] || e->_next_error != nullptr) {
    if (e->_error != location)
      result = e->_error != 0 ? error_like(gc_, e, location, 0, error)
                              : error_like(gc_, e, location, e->param_no, e->_next_error);
  } else {
    if (e->_error != 0) words_[0] = error_like(gc_, e, e->_error, e->param_no, words_[0]);
    result = e->_error == location
                 ? words_[0]
                 : error_like(gc_, e, location, e->_error != 0 ? 0 : e->param_no, words_[0]);
  }
  words_[0] = result;
  return result;
}
