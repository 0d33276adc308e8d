// The legacy text form of an equation: the tree spelt as the characters the editor would
// receive (names, operator keys, kind codes in braces), ended by character 0x11.
#pragma once

#include <functional>
#include <string>
#include <vector>

class eqRegion;
class tree;
class TSRY_FILE;

inline constexpr char kLegacyEndOfEquation = '\x11';
inline constexpr char kLegacyDisabledMark = '\x1F';
inline constexpr char kLegacyKindCodeMark = '\x1B';
inline constexpr char kLegacyElementMark = '\xF6';
inline constexpr char kLegacyPlaceholderText[] = "_n_u_l_l_";

// Writes the region's tree. With `reparse` the text is meant for immediate re-reading: a
// unary minus over an integer division, integer divisions and strings keep their own forms.
// 1 written, 0 when the file refused a token.
int write_legacy_equation(eqRegion& region, TSRY_FILE* file, bool reparse);
// One node and its operands; a null node writes nothing and succeeds.
int write_legacy_node(TSRY_FILE* file, const tree* node, bool reparse, int& record_length);

struct LegacyEquationRead {
  // 1 read (also when the text ended without its end mark), 0 when a node could not be made.
  int ok = 1;
  // The end mark was met (the repairs ran).
  bool ended = false;
  // A PLOT node read without a descriptor: its graph format follows the body.
  tree* graph_node = nullptr;
  // The oldest files' one-line graph descriptor, with the PLOT node it belongs to.
  std::string graph_descriptor;
  tree* described_plot = nullptr;
  // Developer notes: a style out of range, a named text without its NAME word.
  std::vector<std::string> notes;
};
// Reads the data a picture node of an old equation carries (an imported picture, kind 61, or a
// metafile, kind 66, from the records after its kind code; an old bitmap, kind 59, from the
// file bytes right after the code) and keeps it with the node; `header`
// is the brace text before the code. For an old graph node (kind 86) saved without its object,
// `header` holds its plot type and series count and `file` is null. False when the data could
// not be read.
using LegacyNodeDataReader = std::function<bool(tree* node, const std::string& header, TSRY_FILE* file)>;

// Replaces the region's tree by the one the text spells, replaying it through the editor's
// insertion; the region must be attached to its document. The current node is null after.
// Without a data reader (or for objects and bitmaps it does not read) a picture node ends the
// equation, showing that its data was not read.
LegacyEquationRead read_legacy_equation(eqRegion& region, TSRY_FILE* file,
                                        const LegacyNodeDataReader& node_data = {});

// Removes redundant parentheses below `node`: sticky ones around the operand of a postfix
// operator that binds less tightly than the operand, and (in files of 304020000 and later)
// those around an infix operator of the registry.
void remove_legacy_parens(eqRegion& region, tree* node);
