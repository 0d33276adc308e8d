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
// The brace text before a solver's name that holds its option word ("{OPTIONS 4100}"): the
// name's own brace text follows, and a reader that does not know it keeps only the latter.
inline constexpr char kLegacyOptionWordTag[] = "OPTIONS ";
// The names whose option word is a solver's settings: a solve block's, an ODE solver's, polyroots.
bool carries_option_word(const tree& name);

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
  // The tree read has a node of no kind, or operands that do not fit its kind (ok is 0): the
  // text is damaged.
  bool malformed = false;
  // A PLOT node read without a descriptor: its graph format follows the body.
  tree* graph_node = nullptr;
  // The oldest files' one-line graph descriptor, with the PLOT node it belongs to.
  std::string graph_descriptor;
  tree* described_plot = nullptr;
  // A picture's data did not read: its node stays in the tree, in error.
  bool picture_unread = false;
  // The file is of the old character set (its sizes count old half lines).
  bool old_characters = false;
  // Developer notes: a style out of range, a named text without its NAME word.
  std::vector<std::string> notes;
};
// Reads the data a picture node of an old equation carries (an imported picture, kind 61, or a
// metafile, kind 66, from the records after its kind code; an old bitmap, kind 59, from the
// file bytes right after the code) and keeps it with the node; `header`
// is the brace text before the code. For an old graph node (kind 86) saved with its object, first
// `header` holds the object's description and `file` its data (the object, then the picture it
// showed); then, for every old graph, `header` holds its plot type and series count and `file` is
// null (that call must succeed once the numbers read). False when the data could not be read.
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

// Graphs of files before 302050000 kept only the limits in each axis operand,
// BIND(BIND(l1, l2), expressions); the current form is BIND(BIND(BIND(l1, l2), BIND(l2, l1)),
// expressions), the second pair being the axis's markers. The old values become the markers;
// the limits keep copies of them, or become empty placeholders for an axis whose limits are
// automatic. Sides: X is the PLOT's right operand, Y its left. Answers, per side, whether it was
// converted.
struct OldPlotAxes {
  bool x = false;
  bool y = false;
};
OldPlotAxes convert_old_plot_axes(tree* plot, bool x_automatic, bool y_automatic);
