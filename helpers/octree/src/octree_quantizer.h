// The octree itself: colours inserted, the tree reduced to the maximum, the palette collected.
#pragma once

#include <cstdint>
#include <vector>

#include "octree/octree.h"

namespace octree {

struct PaletteEntry {
  uint8_t red, green, blue;
  uint32_t count;
};

class OctreeQuantizer {
 public:
  static constexpr int kLeafDepth = 7;

  OctreeQuantizer();
  ~OctreeQuantizer();
  OctreeQuantizer(const OctreeQuantizer&) = delete;
  OctreeQuantizer& operator=(const OctreeQuantizer&) = delete;

  int16_t max_colors() const { return max_colors_; }
  // False unless the maximum is 0 and `value` is positive.
  bool set_max_colors(int16_t value);
  // False when memory runs out (the tree keeps what it had).
  bool insert(uint8_t r, uint8_t g, uint8_t b);
  // Every pixel of the bitmap; false (and the tree emptied) on failure or a bitmap refused.
  bool quantize(const MYBITMAP& bitmap);
  void reset();
  uint32_t leaf_count() const { return leaves_; }
  // The leaves' average colours, most frequent first (equal counts in tree order).
  std::vector<PaletteEntry> palette() const;

 private:
  struct Node;
  bool insert_pixels(const MYBITMAP& bitmap, int bits);
  void push_reducible(Node* node, int depth);
  void unlink_reducible(Node* node);
  bool reduce();
  void free_children(Node* node);

  int16_t max_colors_ = 256;
  Node* root_;
  Node* reducible_[kLeafDepth + 1] = {};
  uint32_t leaves_ = 0;
};

// Whether (r, g, b) is one of the 20 static colours of the system palette.
bool is_static_color(uint8_t r, uint8_t g, uint8_t b);

// A masked component normalised to 8 bits: the pixel masked and shifted down to the mask's
// lowest bit, then placed so that the mask's highest bit stands at bit 7. A mask of 0 reads 0.
uint8_t normalise_component(uint32_t pixel, uint32_t mask);

}  // namespace octree
