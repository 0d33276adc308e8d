// What the window's commands read and change of an equation: its solve block's option words and
// report, a numerical answer that is a single number, and the custom display of its operators.
#pragma once

#include <cstdint>

#include "sheetcore/geometry.h"

class docDocument;
class eqRegion;
class tree;

// The two option words of the solve block's solve function; false without a solve block.
bool solver_option_words(eqRegion& eq, uint32_t words[2]);
// Stores both words and recalculates the answer; false without a solve block.
bool set_solver_option_words(eqRegion& eq, const uint32_t words[2]);
// The report the solver left for the solve block; null when there is none.
const char* solver_report(eqRegion& eq);
// The numerical answer's real and imaginary parts when it is a number; false otherwise.
bool scalar_answer(const eqRegion& eq, double& real, double& imaginary);
// Every operator of the equation back to its standard display, laid out again.
void clear_custom_operator_bits(eqRegion& eq);
// A new equation region of `expression` (which it then owns) with its top left at `at`, inserted
// and calculated, its cursor stops made and laid out; null (the tree freed) when memory runs out.
eqRegion* insert_expression_region(docDocument& doc, tree* expression, shpPoint at);
