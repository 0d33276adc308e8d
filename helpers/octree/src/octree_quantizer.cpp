#include "octree_quantizer.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <new>

namespace octree {

struct OctreeQuantizer::Node {
  uint32_t red = 0, green = 0, blue = 0;
  uint32_t count = 0;
  Node* children[8] = {};
  Node* parent = nullptr;
  bool leaf = false;
  // Place in the reducible list of its depth (each node is listed at most once).
  int8_t depth = 0;
  bool listed = false;
  Node* prev = nullptr;
  Node* next = nullptr;
};

namespace {

constexpr uint32_t kStaticColors[20] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000,
    0xC0C0C0, 0xC0DCC0, 0xF0CAA6, 0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF,
    0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

int child_index(uint8_t r, uint8_t g, uint8_t b, int depth) {
  const int mask = 0x80 >> depth, shift = 7 - depth;
  return ((r & mask) >> shift) << 2 | ((g & mask) >> shift) << 1 | ((b & mask) >> shift);
}

}  // namespace

bool is_static_color(uint8_t r, uint8_t g, uint8_t b) {
  const uint32_t colorref = r | g << 8 | b << 16;
  return std::find(std::begin(kStaticColors), std::end(kStaticColors), colorref) !=
         std::end(kStaticColors);
}

uint8_t normalise_component(uint32_t pixel, uint32_t mask) {
  if (mask == 0) return 0;
  const int low = std::countr_zero(mask);
  const int width = std::bit_width(mask >> low);
  const uint32_t value = (pixel & mask) >> low;
  // Masks wider than 8 bits keep their top 8 bits.
  return static_cast<uint8_t>(width <= 8 ? value << (8 - width) : value >> (width - 8));
}

OctreeQuantizer::OctreeQuantizer() : root_(new Node) {}

OctreeQuantizer::~OctreeQuantizer() {
  reset();
  delete root_;
}

bool OctreeQuantizer::set_max_colors(int16_t value) {
  if (max_colors_ != 0 || value <= 0) return false;
  max_colors_ = value;
  return true;
}

void OctreeQuantizer::push_reducible(Node* node, int depth) {
  if (node->listed) unlink_reducible(node);
  node->depth = static_cast<int8_t>(depth);
  node->listed = true;
  node->prev = nullptr;
  node->next = reducible_[depth];
  if (node->next) node->next->prev = node;
  reducible_[depth] = node;
}

void OctreeQuantizer::unlink_reducible(Node* node) {
  if (!node->listed) return;
  (node->prev ? node->prev->next : reducible_[node->depth]) = node->next;
  if (node->next) node->next->prev = node->prev;
  node->prev = node->next = nullptr;
  node->listed = false;
}

void OctreeQuantizer::free_children(Node* node) {
  for (Node*& child : node->children) {
    if (!child) continue;
    free_children(child);
    unlink_reducible(child);
    delete child;
    child = nullptr;
  }
}

bool OctreeQuantizer::insert(uint8_t r, uint8_t g, uint8_t b) {
  if (is_static_color(r, g, b)) return true;
  Node* node = root_;
  int depth = 0;
  for (;;) {
    ++node->count;
    if (node->leaf) {
      node->red += r;
      node->green += g;
      node->blue += b;
      break;
    }
    if (depth >= kLeafDepth) return false;
    const int index = child_index(r, g, b, depth);
    if (node->children[index]) {
      node = node->children[index];
      ++depth;
      continue;
    }
    // The path from depth + 1 down to the leaf.
    Node* first = nullptr;
    Node* last = nullptr;
    for (int d = depth + 1; d <= kLeafDepth; ++d) {
      Node* made = new (std::nothrow) Node;
      if (!made) {
        while (first) {
          Node* below = nullptr;
          for (Node* c : first->children) below = c ? c : below;
          delete first;
          first = below;
        }
        return false;
      }
      made->count = 1;
      if (last) {
        last->children[child_index(r, g, b, d - 1)] = made;
        made->parent = last;
      } else {
        first = made;
      }
      last = made;
    }
    last->red = r;
    last->green = g;
    last->blue = b;
    last->leaf = true;
    if (first != last) push_reducible(last->parent, kLeafDepth - 1);
    ++leaves_;
    node->children[index] = first;
    first->parent = node;
    break;
  }
  while (leaves_ > static_cast<uint32_t>(std::max<int16_t>(max_colors_, 0)))
    if (!reduce()) break;
  return true;
}

bool OctreeQuantizer::reduce() {
  int depth = kLeafDepth;
  while (depth >= 0 && !reducible_[depth]) --depth;
  if (depth < 0) return false;
  Node* pick = reducible_[depth];
  for (Node* n = pick->next; n; n = n->next)
    if (n->count < pick->count) pick = n;
  unlink_reducible(pick);
  int removed = 0;
  for (Node*& child : pick->children) {
    if (!child) continue;
    // A listed node's children are all leaves.
    pick->red += child->red;
    pick->green += child->green;
    pick->blue += child->blue;
    unlink_reducible(child);
    delete child;
    child = nullptr;
    ++removed;
  }
  leaves_ = leaves_ + 1 - removed;
  pick->leaf = true;
  Node* parent = pick->parent;
  if (parent && depth >= 1 &&
      std::all_of(std::begin(parent->children), std::end(parent->children),
                  [](const Node* c) { return !c || c->leaf; }))
    push_reducible(parent, depth - 1);
  return true;
}

void OctreeQuantizer::reset() {
  for (Node*& head : reducible_) head = nullptr;
  free_children(root_);
  *root_ = Node{};
  max_colors_ = 0;
  leaves_ = 0;
}

std::vector<PaletteEntry> OctreeQuantizer::palette() const {
  std::vector<PaletteEntry> entries;
  entries.reserve(leaves_);
  auto collect = [&entries](const Node* node, auto&& self) -> void {
    if (node->leaf) {
      const uint32_t n = node->count ? node->count : 1;
      entries.push_back({static_cast<uint8_t>(node->red / n), static_cast<uint8_t>(node->green / n),
                         static_cast<uint8_t>(node->blue / n), node->count});
      return;
    }
    for (const Node* child : node->children)
      if (child) self(child, self);
  };
  collect(root_, collect);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const PaletteEntry& a, const PaletteEntry& b) { return a.count > b.count; });
  return entries;
}

bool OctreeQuantizer::quantize(const MYBITMAP& bitmap) {
  if (max_colors_ <= 0) return false;
  const BITMAPINFOHEADER& h = bitmap.header;
  const int64_t product = int64_t{h.biBitCount} * h.biPlanes;
  if (product > 32) return false;
  const int bits = static_cast<int>(product);
  if (bits == 1) return true;
  if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  if (!insert_pixels(bitmap, bits)) {
    reset();
    return false;
  }
  return true;
}

bool OctreeQuantizer::insert_pixels(const MYBITMAP& bitmap, int bits) {
  const BITMAPINFOHEADER& h = bitmap.header;
  if (h.biHeight == INT_MIN || h.biWidth < 0) return false;
  const int64_t row_bits = int64_t{h.biWidth} * bits;
  const int64_t stride = (row_bits + 31) / 32 * 4;
  if (stride > INT32_MAX) return false;
  const int64_t rows = h.biHeight < 0 ? -int64_t{h.biHeight} : h.biHeight;
  if (rows == 0 || h.biWidth == 0) return true;
  if (!bitmap.bits) return false;
  const bool fields = h.biCompression == BI_BITFIELDS;
  if ((bits <= 8 || fields) && !bitmap.colors) return false;

  uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
  if (bits == 32) {
    masks[0] = 0x00FF0000;
    masks[1] = 0x0000FF00;
    masks[2] = 0x000000FF;
  }
  if (fields && (bits == 16 || bits == 32)) {
    std::memcpy(masks, bitmap.colors, sizeof masks);
    if (bits == 16)
      for (uint32_t& m : masks) m &= 0xFFFF;
  }
  auto masked = [&masks, this](uint32_t pixel) {
    return insert(normalise_component(pixel, masks[0]), normalise_component(pixel, masks[1]),
                  normalise_component(pixel, masks[2]));
  };
  auto indexed = [&bitmap, this](unsigned index) {
    const RGBQUAD& q = bitmap.colors[index];
    return insert(q.rgbRed, q.rgbGreen, q.rgbBlue);
  };

  for (int64_t y = 0; y < rows; ++y) {
    const uint8_t* row = bitmap.bits + y * stride;
    for (int32_t x = 0; x < h.biWidth; ++x) {
      bool ok = true;
      switch (bits) {
        case 4: {
          // Per byte the low-nibble pixel goes in first; an odd width's last low nibble is
          // padding.
          const uint8_t byte = row[x / 2];
          if (x % 2 == 0) {
            if (x + 1 < h.biWidth) {
              ok = indexed(byte & 0x0F) && indexed(byte >> 4);
              ++x;
            } else {
              ok = indexed(byte >> 4);
            }
          }
          break;
        }
        case 8: ok = indexed(row[x]); break;
        case 16: ok = masked(uint32_t{row[2 * x]} | uint32_t{row[2 * x + 1]} << 8); break;
        case 24: ok = insert(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
        case 32: {
          uint32_t pixel;
          std::memcpy(&pixel, row + 4 * x, 4);
          ok = masked(pixel);
          break;
        }
      }
      if (!ok) return false;
    }
  }
  return true;
}

}  // namespace octree
