// The sketch format of a region's SKETCH node: found below the region's root and wrappers,
// read, replaced from a description and resized. Node texts stay owned by the node.
#pragma once

#include "sheetmath/sketch_format.h"

class tree;

namespace sketch {

// The first node down the right links from `root` that is not the root placeholder or an
// error wrapper, when it is a SKETCH; null otherwise.
tree* top_sketch_node(tree* root);
// The node's format; false when it has none that reads.
bool sketch_node_format(const tree* sketch, Format* out, Grid grid);
// Replaces the node's format with one made from a description; a description that does not
// read leaves the old format in place (false).
bool apply_sketch_description(tree* sketch, const char* description, Grid grid);
// Rewrites the node's format with a new size, clearing the size-follows-picture flag when
// `clear` is set; false (format unchanged) when it does not read.
bool resize_sketch_node(tree* sketch, int width, int height, bool clear, Grid grid);

}  // namespace sketch
