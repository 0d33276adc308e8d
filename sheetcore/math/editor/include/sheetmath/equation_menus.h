// The context menus of equations: the entries the node under the mouse offers (or those of its
// nearest ancestor that has any) and the node commands those entries run.
#pragma once

#include <cstdint>

class tree;
struct ContextMenu;

// Commands of the region's own entries.
namespace eq_menu {
constexpr uint32_t kProperties = 580;
constexpr uint32_t kToggleEvaluation = 532;
constexpr uint32_t kShowOptimised = 594;
constexpr uint32_t kTogglePlaceholders = 643;
constexpr uint32_t kOptimise = 32889;
constexpr uint32_t kTraceError = 32959;
constexpr uint32_t kDefaultVariant = 32966;
}  // namespace eq_menu

// Appends the entries of `node` (or of its nearest ancestor with entries); the answer side of
// an evaluation or solve block offers those of the block. 1, or 0 for a control node without
// an item. `special_mode` is the region's (literal subscripts offer no variants while it is on).
int add_node_menu_entries(tree* node, ContextMenu& menu, int special_mode);
// Runs a node command from `node` up to the root: 1 when some node handled it.
int node_menu_action(tree* node, uint32_t id);
