// A worksheet's variables as automation values: the value of a name read as a real and an
// imaginary VARIANT (numbers, texts, two-dimensional arrays of doubles for matrices) with the
// unit of a value that has one, and variables defined from such VARIANTs. Names are in the
// worksheet's 8-bit text; "out" and one or two digits names an output port.
#pragma once

#include <cstdint>
#include <string>

struct VARIANT;
class docDocument;

enum class WorksheetValueStatus { ok, no_value, wrong_kind };
enum WorksheetValueKind : int32_t { WV_NUMBER = 0, WV_TEXT = 1, WV_MATRIX = 2 };

struct WorksheetValueRead {
  WorksheetValueStatus status = WorksheetValueStatus::no_value;
  int32_t kind = WV_NUMBER;
  // In SI base units ("kg*m^2*s^-2"); empty for a value without a unit.
  std::string unit;
};

// Reads the value of `name` into `real` and `imaginary` (cleared first).
WorksheetValueRead read_worksheet_value(docDocument& doc, const std::string& name, VARIANT* real, VARIANT* imaginary);
// Defines `name` with the value the pair makes (`imaginary` may be null or empty), in `unit`
// when given: a unit as read_worksheet_value writes it ("kg*m^2*s^-2"), so that a value read
// is defined again as it was. False when the pair makes no value or the unit is not one of
// that form (nothing is changed then).
// A number no calculation holds (NaN, an infinity) in either part or any element defines
// nothing: `problem` (when given) then gets the worksheet's error for it, "floating point
// error" or "overflow".
bool define_worksheet_value(docDocument& doc, const std::string& name, const VARIANT* real, const VARIANT* imaginary,
                            const std::string& unit = {}, std::string* problem = nullptr);
// Removes the definition of `name`.
void remove_worksheet_value(docDocument& doc, const std::string& name);
// Whether `name` is "in" and one digit: an input port, which an empty value leaves as it is.
bool is_input_port_name(const std::string& name);
// Whether `name` (8-bit text) is a name a worksheet can define, as the equation editor types
// one: letters (the 8-bit letters above 160 among them), digits, "_", "%", "'" and "." for a
// literal subscript, not starting with a digit, ".", "%" or "'", and not ending with ".".
bool is_worksheet_name(const std::string& name);
