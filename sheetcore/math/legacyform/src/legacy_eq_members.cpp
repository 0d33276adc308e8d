// The equation region's legacy text members.
#include "sheetmath/eq_region.h"
#include "sheetmath/legacy_eq_form.h"

int eqRegion::write_legacy_body(TSRY_FILE* file, bool reparse) { return write_legacy_equation(*this, file, reparse); }

int eqRegion::read_legacy_body(TSRY_FILE* file) { return read_legacy_equation(*this, file).ok; }

void eqRegion::remove_parens(tree* node) { remove_legacy_parens(*this, node); }
