// Where an error is hung. The engine reports the place of an error by the location code of the
// request element it arose at (a list or a name of the request; the error's chain leads from
// the outermost place to the origin). tsrycalc gives every list and name of the requests it
// sends a code of its own and so names that element: "undefined variable: kN",
// "must be dimensionless (argument 1 of tanh)". An error at an operation without an argument
// number keeps its plain key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/views.h"

namespace tsrycalc {

// An error's text with its place: "error: KEY: NAME" where it is hung at a name (and
// " (argument N)" when it names one), "error: KEY (argument N of FUNCTION)" at a call of a named
// function, "error: KEY (argument N)" elsewhere; empty `name` and `function` for no such place.
// Away from a name the error's extra text follows the key ("error: incompatible units: m and s").
// With `texts` the key is given as its message text ("error: The calculation divides by zero.").
std::string error_text_at(const sError* error, int32_t argument, const std::string& name,
                          const std::string& function, bool texts = false);

// What an error at an empty placeholder names: "the empty placeholder", followed by
// " (operand N of OPERATOR)" when the operation holding it is known.
std::string empty_placeholder_text(int operand, const std::string& operation);

class RequestLocations {
 public:
  // Gives every list and name of the request, all the way down, a code of its own.
  void tag(Anyval* request);
  // The error's message with the place added where the engine reports one of ours; with
  // `texts` the key is given as its message text.
  std::string describe(const sError* error, bool texts = false) const;

 private:
  // A coded element and the list that holds it (null for none).
  struct Place {
    const sAnyval* node = nullptr;
    const sAnyval* list = nullptr;
  };
  // The element of a code of ours, found by walking its request again in the order of tag.
  Place place(int32_t code) const;
  std::string placeholder_place(const Place& at) const;

  // Codes well above those of a function pack's own argument paths.
  static constexpr int32_t FIRST_CODE = 1 << 20;
  // Each tagged request that received codes, and its first code (ascending); a request keeps
  // its elements, so the codes need no table of their own.
  ts::gc_vector<const sAnyval*> requests_;
  std::vector<int32_t> first_codes_;
  int32_t next_code_ = FIRST_CODE;
};

}  // namespace tsrycalc
