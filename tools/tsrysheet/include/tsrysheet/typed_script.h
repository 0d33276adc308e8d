// A worksheet typed from a script of typed lines (a .tsk file): each line is typed key by key
// into a new equation at the document's free cursor, as a user types it into the window
// (`x:2`, `y:x^2`, `y=`; `{Name}` and `{Name arg}` send a command of the editor's command table,
// `{{` types a brace): keys through the document's key entry, commands through its command
// routing, the equation laid out after each key as the window draws it. A key that leaves the
// equation while keys remain refuses the line. Lines whose first character that is not blank is
// ";" are comments; blank lines are skipped. Directive lines as in request scripts:
//
//   @print                 calculates the worksheet now (its answers are printed at the end)
//   @update K LINE         retypes the K-th equation (typed lines counted from 1) as LINE
//   @set NAME VALUE        a setting the worksheet keeps (TOL, CTOL, ORIGIN, PRNPRECISION ...)
//   @reduce_units on|off   units shown as one derived unit where one fits
//   @unit VALUE            the value of the equation typed last shown in that unit (VALUE in
//                          the request scripts' form): the unit goes into the evaluation's
//                          unit placeholder
//   @include FILE          an include region of the worksheet FILE (Insert > Reference, relative
//                          to the worksheet): its definitions serve the lines below; no request
//                          form
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/views.h"

class docDocument;

namespace tsrysheet {

enum class TypedKind { Equation, Update, Directive };

struct TypedStep {
  TypedKind kind;
  int line;           // where the step stands in the file, from 1
  int request;        // @update: K
  std::string text;   // the typed line; for a directive the whole line
};

// Whether the file is a typed script by its name (".tsk", any case).
bool is_typed_script_name(const std::string& path);

// The steps of a typed script; throws SheetError ("line L: ...") for a directive that cannot be
// read or an @update of an equation not typed yet.
std::vector<TypedStep> read_typed_script(std::string_view text);

// Types the steps into the document below its last region and calculates it; throws SheetError
// for a line the editor refuses or a directive without a worksheet form. @include finds a
// relative file in `include_folder` (default: the current folder).
void build_typed_sheet(docDocument& doc, const std::vector<TypedStep>& steps, const std::string& include_folder = ".");

// A step's request as the worksheet's editor makes it: the request of a typed equation or of
// the line an @update types anew, the unit request of @unit (from the evaluation's unit
// placeholder), the value of @set; null for the other directives.
struct TypedRequest {
  const TypedStep* step;
  Anyval* value;
  std::string name;  // @set: the variable
  // The unit typed into the unit placeholder of the evaluation `step` typed: sent as a unit
  // request of its own, as @unit sends it.
  bool placeholder_unit = false;
};
using TypedRequests = ts::gc_vector<TypedRequest>;

// The steps typed into the document below its last region, and their requests; throws
// SheetError as build_typed_sheet. The document must have an engine (its translator makes the
// requests).
TypedRequests typed_requests(docDocument& doc, const std::vector<TypedStep>& steps);

// The request script of the typed script for tsrycalc, its values in the exact form
// (exact_form.h): each equation's request, @update with the request of its new line, @unit with
// the unit request, @set with its value, the other directives as they stand; throws SheetError
// for a request that has no exact form. The requests are typed_requests' (which throws as
// build_typed_sheet).
void write_request_script(const TypedRequests& requests, std::ostream& out);

}  // namespace tsrysheet
