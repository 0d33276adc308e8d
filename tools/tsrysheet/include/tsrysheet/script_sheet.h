// A worksheet built from a request script: one equation region per request line, in script
// order, one below the other. @update replaces a region's expression (the document calculates
// again what depends on it at the next @print or at the end); @print calculates the document.
// @unit puts the unit into the evaluation's unit placeholder, where the worksheet shows the value
// in that unit. @set of a built-in variable the document keeps (TOL, CTOL, ORIGIN, PRNPRECISION,
// PRNCOLWIDTH) and @reduce_units become the worksheet's settings. Directives without a worksheet
// form (@remove, @set of any other name) are refused with the line.
#pragma once

#include <stdexcept>
#include <string>

#include "script.h"

#include "values/allocator.h"
#include "values/views.h"

class docDocument;
class eqRegion;

namespace tsrysheet {

class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The settings a script can give a worksheet, for messages ("TOL, CTOL, ...").
std::string worksheet_settings_list();

// Sets the built-in variable the document keeps as its setting (TOL, CTOL, ORIGIN,
// PRNPRECISION, PRNCOLWIDTH) through the document's engine; the problem, or "".
std::string put_setting(docDocument& doc, const std::string& name, double value);

// Puts the unit into the numeric evaluation's unit placeholder, as a user types it there, and
// sends the equation again; the problem, or "".
std::string put_evaluation_unit(eqRegion& eq, const Anyval* unit, ItsAllocator* gc);

// Distance between the tops of successive regions, in document units.
inline constexpr int kRegionStep = 24;

// Adds the script's regions below the document's last region; throws SheetError for a step
// that has no worksheet form ("line L: ...").
void build_sheet(docDocument& doc, const tsrycalc::Script& script);

// Lays every region out on the screen's metrics (with its answer, so after calculating) and
// moves regions down until none overlaps the one above it.
void separate_laid_out(docDocument& doc);

}  // namespace tsrysheet
