// The equation's part of the Delete, Copy and Cut tests: what the node at its cursor allows.
#pragma once

class eqRegion;

// 1 when Delete has nothing to remove at the equation's cursor.
int equation_check_delete(eqRegion& eq);
// 1 when Copy is greyed for a product shown under a result that holds a component placeholder.
int equation_grays_copy(eqRegion& eq);
// 1 when Cut is greyed at the equation's cursor (also without a cursor node).
int equation_grays_cut(eqRegion& eq, int check_delete);
