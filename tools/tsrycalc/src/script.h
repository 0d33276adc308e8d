// Request scripts: the text tsrycalc calculates. ";" outside a string starts a comment to the end
// of the line. Each line not blank without its comment is
// one request in the value text form, added at the end of the worksheet; a trailing backslash
// continues a line on the next. Names may hold Unicode characters of the Symbol font (π, ∞) or
// their backslash form (\p); see script_names.h. Directive lines:
//
//   @unit VALUE          a unit-modification request for the request above it
//   @update K REQUEST    replaces the K-th request (request lines counted from 1)
//   @remove K            removes the K-th request
//   @set NAME VALUE      sets a built-in variable (TOL, CTOL, ORIGIN, PRNPRECISION ...)
//   @print               prints every evaluation request's value
//   @reduce_units on|off  units shown as one derived unit where one fits (N, J, Pa), or in
//                        base units (the worksheet's setting; "on" or "off")
//
// A number followed by a name that begins with e, E, i or j ("1 eV") is refused: the value
// reader would join them into one number.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/views.h"

namespace tsrycalc {

enum class StepKind { Request, Unit, Update, Remove, Set, Print, ReduceUnits };

struct Step {
  StepKind kind;
  int line;             // where the step's text begins
  int request;          // K: the request added, modified, replaced or removed (0 for none);
                        // @reduce_units: 1 on, 0 off
  std::string name;     // @set: the variable
  Anyval* value;        // the request's value, the unit, or the variable's value
};

using Script = ts::gc_vector<Step>;

// A line that cannot be read: "line L: MESSAGE", or "line L, column C: MESSAGE" where a place
// in it is wrong.
class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
  ScriptError(int line, int column, const std::string& message)
      : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": " + message),
        line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// How the script writes its values: the value text form, or the exact form of exact_form.h
// (the requests tsrysheet passes for a typed script).
enum class ValueForm { text, exact };

// Reads the whole script, its values with the engine's value-text reader (or the exact form's);
// throws ScriptError for the first line that cannot be read.
Script read_script(ItsAllocator* gc, std::string_view text, ValueForm form = ValueForm::text);

// One value in the value text form that fills the text, as a script line holds it (names of
// the Symbol font and the reader's checks included); throws ScriptError naming the line.
Anyval* read_text_value(ItsAllocator* gc, std::string_view text, int line);

}  // namespace tsrycalc
