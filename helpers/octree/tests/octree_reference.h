// The quantiser's algorithm written out again, plainly, for comparison on random bitmaps:
// nodes in one pool, reducible lists as lists of indices with new entries at the front (a
// node filed again stands once more at the front; entries of nodes already merged are
// passed over), pixels decoded straight from the rows.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <list>
#include <vector>

#include "octree/octree.h"

namespace reference {

struct Entry {
  int r, g, b;
  uint32_t count;
  bool operator==(const Entry&) const = default;
};

class Octree {
 public:
  explicit Octree(int max_colors) : max_(max_colors) { nodes_.push_back({}); }

  void insert(int r, int g, int b) {
    static const uint32_t statics[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000,
                                       0x800080, 0x808000, 0xC0C0C0, 0xC0DCC0, 0xF0CAA6,
                                       0xF0FBFF, 0xA4A0A0, 0x808080, 0x0000FF, 0x00FF00,
                                       0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    const uint32_t ref = r | g << 8 | b << 16;
    for (uint32_t s : statics)
      if (s == ref) return;
    int n = 0;
    for (int depth = 0;; ++depth) {
      nodes_[n].count++;
      if (nodes_[n].leaf) {
        nodes_[n].r += r, nodes_[n].g += g, nodes_[n].b += b;
        break;
      }
      const int i = index(r, g, b, depth);
      if (nodes_[n].child[i] >= 0) {
        n = nodes_[n].child[i];
        continue;
      }
      int parent = n, slot = i;
      for (int d = depth + 1; d <= 7; ++d) {
        Node made;
        made.count = 1;
        made.parent = parent;
        made.depth = d;
        nodes_.push_back(made);
        const int id = static_cast<int>(nodes_.size()) - 1;
        nodes_[parent].child[slot] = id;
        parent = id;
        slot = d < 7 ? index(r, g, b, d) : 0;
      }
      Node& leaf = nodes_[parent];
      leaf.r = r, leaf.g = g, leaf.b = b, leaf.leaf = true;
      if (depth + 1 < 7) lists_[6].push_front(leaf.parent);
      ++leaves_;
      break;
    }
    while (leaves_ > max_) {
      int d = 7;
      while (d >= 0 && lists_[d].empty()) --d;
      if (d < 0) break;
      auto best = lists_[d].end();
      for (auto it = lists_[d].begin(); it != lists_[d].end(); ++it) {
        if (nodes_[*it].leaf || nodes_[*it].gone) continue;
        if (best == lists_[d].end() || nodes_[*it].count < nodes_[*best].count) best = it;
      }
      if (best == lists_[d].end()) {
        lists_[d].clear();
        continue;
      }
      const int p = *best;
      lists_[d].erase(best);
      int k = 0;
      for (int& c : nodes_[p].child) {
        if (c < 0) continue;
        nodes_[p].r += nodes_[c].r, nodes_[p].g += nodes_[c].g, nodes_[p].b += nodes_[c].b;
        nodes_[c].gone = true;
        c = -1;
        ++k;
      }
      leaves_ += 1 - k;
      nodes_[p].leaf = true;
      const int q = nodes_[p].parent;
      if (q >= 0 && d >= 1 &&
          std::all_of(nodes_[q].child.begin(), nodes_[q].child.end(),
                      [this](int c) { return c < 0 || nodes_[c].leaf; }))
        lists_[d - 1].push_front(q);
    }
  }

  void insert_bitmap(const MYBITMAP& bm) {
    const auto& h = bm.header;
    const int bits = h.biBitCount * h.biPlanes;
    const int stride = (h.biWidth * bits + 31) / 32 * 4;
    uint32_t masks[3] = {0x7C00, 0x3E0, 0x1F};
    if (bits == 32) masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    if (h.biCompression == BI_BITFIELDS) std::memcpy(masks, bm.colors, 12);
    if (bits == 16)
      for (auto& m : masks) m &= 0xFFFF;
    auto norm = [](uint32_t p, uint32_t m) {
      if (!m) return 0;
      uint32_t v = p & m;
      while (!(m & 1)) m >>= 1, v >>= 1;
      while (m < 0x80) m <<= 1, v <<= 1;
      return static_cast<int>(v & 0xFF);
    };
    auto table = [&](int i) { insert(bm.colors[i].rgbRed, bm.colors[i].rgbGreen, bm.colors[i].rgbBlue); };
    for (int y = 0; y < std::abs(h.biHeight); ++y) {
      const uint8_t* row = bm.bits + y * stride;
      std::vector<int> order;  // pixel positions in insertion order
      if (bits == 4) {
        for (int x = 0; x < h.biWidth; x += 2) {
          if (x + 1 < h.biWidth) order.push_back(x + 1);
          order.push_back(x);
        }
      } else {
        for (int x = 0; x < h.biWidth; ++x) order.push_back(x);
      }
      for (int x : order) {
        if (bits == 4) table(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
        if (bits == 8) table(row[x]);
        if (bits == 24) insert(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
        if (bits == 16 || bits == 32) {
          uint32_t p = 0;
          std::memcpy(&p, row + x * bits / 8, bits / 8);
          insert(norm(p, masks[0]), norm(p, masks[1]), norm(p, masks[2]));
        }
      }
    }
  }

  int leaves() const { return leaves_; }

  std::vector<Entry> palette() const {
    std::vector<Entry> out;
    collect(0, out);
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.count > b.count; });
    return out;
  }

 private:
  struct Node {
    uint32_t r = 0, g = 0, b = 0, count = 0;
    std::array<int, 8> child{-1, -1, -1, -1, -1, -1, -1, -1};
    int parent = -1, depth = 0;
    bool leaf = false, gone = false;
  };
  static int index(int r, int g, int b, int d) {
    const int m = 0x80 >> d, s = 7 - d;
    return ((r & m) >> s) << 2 | ((g & m) >> s) << 1 | ((b & m) >> s);
  }
  void collect(int n, std::vector<Entry>& out) const {
    const Node& node = nodes_[n];
    if (node.leaf) {
      out.push_back({static_cast<int>(node.r / node.count), static_cast<int>(node.g / node.count),
                     static_cast<int>(node.b / node.count), node.count});
      return;
    }
    for (int c : node.child)
      if (c >= 0) collect(c, out);
  }

  int max_;
  int leaves_ = 0;
  std::vector<Node> nodes_;
  std::list<int> lists_[8];
};

}  // namespace reference
