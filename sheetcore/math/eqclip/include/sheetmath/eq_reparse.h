// Re-reading part of an expression through the legacy text body: the subtree is written out
// as a region of its own and read back, so the reader's parsing rules apply to it.
#pragma once

class eqRegion;
class tree;
class TSRY_FILE;

// The legacy text body of an equation, as the legacy writer and reader provide it; 1 when the
// body was written or read. Without both the re-parse leaves the tree alone. The equation's
// own legacy text body is installed from the start; a test installs its own and resets it.
struct EquationLegacyBody {
  int (*write)(eqRegion& region, TSRY_FILE* file) = nullptr;
  int (*read)(eqRegion& region, TSRY_FILE* file) = nullptr;
};
void set_equation_legacy_body(const EquationLegacyBody& body);
// Back to the equation's own legacy text body.
void reset_equation_legacy_body();
const EquationLegacyBody& equation_legacy_body();

// The legacy text version the re-parse writes and reads under (only while it runs).
inline constexpr unsigned kReparseTextVersion = 305010000;

// Writes the region's current node as a region of its own (header, body, attribute lines),
// puts an empty placeholder in its place as the current node and frees it; 1 when written.
int writeToReparse(eqRegion& region, TSRY_FILE* file);
// The expression of the region written in `file`, or null when the body does not read.
tree* readParsedEqn(eqRegion& region, TSRY_FILE* file);
// Re-reads `node` (a child of `parent`) in place; the cursor goes to the tree read. When the
// body does not read back, the node is put back as it was.
void myCutPasteCbe(eqRegion& region, tree* node, tree* parent);
