// A worksheet built from a request script: one equation region per request line, in script
// order, one below the other. @update replaces a region's expression (the document calculates
// again what depends on it at the next @print or at the end); @print calculates the document.
// Directives without a worksheet form (@remove, @set, @unit) are refused with the line.
#pragma once

#include <stdexcept>
#include <string>

#include "script.h"

class docDocument;

namespace tsrysheet {

class SheetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Distance between the tops of successive regions, in document units.
inline constexpr int kRegionStep = 24;

// Adds the script's regions below the document's last region; throws SheetError for a step
// that has no worksheet form ("line L: ...").
void build_sheet(docDocument& doc, const tsrycalc::Script& script);

// Lays every region out on the screen's metrics (with its answer, so after calculating) and
// moves regions down until none overlaps the one above it.
void separate_laid_out(docDocument& doc);

}  // namespace tsrysheet
