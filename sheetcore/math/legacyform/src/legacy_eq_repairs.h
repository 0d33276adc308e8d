// The repairs after a legacy text equation has been replayed into its tree.
#pragma once

#include <vector>

class eqRegion;
class tree;

// Lifts the last definition read to the top, rebuilds the multi-operand kinds from their comma
// lists, restores sticky operators, placeholders and local names, and gives the first solve
// node the method of old worksheets unless it is among `optioned` (the solver names whose
// settings the text held).
void repair_read_equation(eqRegion& region, tree* last_definition, const std::vector<const tree*>& optioned);
