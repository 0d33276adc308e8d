// A worksheet typed from a script of typed lines (a .tsk file): each line is typed key by key
// into a new equation at the document's free cursor, as a user types it into the window
// (`x:2`, `y:x^2`, `y=`; `{Name}` and `{Name arg}` send a command of the editor's command table,
// `{{` types a brace). Lines whose first character that is not blank is ";" are comments;
// blank lines are skipped. Directive lines as in request scripts:
//
//   @print                 calculates the worksheet now (its answers are printed at the end)
//   @update K LINE         retypes the K-th equation (typed lines counted from 1) as LINE
//   @set NAME VALUE        a setting the worksheet keeps (TOL, CTOL, ORIGIN, PRNPRECISION ...)
//   @reduce_units on|off   units shown as one derived unit where one fits
//   @unit VALUE            tsrycalc shows the value above in that unit (VALUE in the request
//                          scripts' form); a worksheet has no form for it
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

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
// for a line the editor refuses or a directive without a worksheet form.
void build_typed_sheet(docDocument& doc, const std::vector<TypedStep>& steps);

// The request script of the typed script (each equation's request in the value text form,
// directives kept, @update with the request of its new line), for tsrycalc; throws SheetError as
// build_typed_sheet. The document must have an engine (its translator makes the requests).
void write_request_script(docDocument& doc, const std::vector<TypedStep>& steps, std::ostream& out);

}  // namespace tsrysheet
