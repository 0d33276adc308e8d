// What a component item's record keeps, and the block the worksheet file holds it in: x, y,
// width and height as 32-bit integers, then the control's class, its port counts, its state
// and its buddy's class and state, each text and byte run a 32-bit length and its bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StoredComponentItem {
  int32_t x = 0, y = 0, width = 0, height = 0;
  std::string class_name;
  int32_t inputs = 0, outputs = 0;
  std::vector<uint8_t> state;
  std::string buddy_class;  // empty: no buddy
  std::vector<uint8_t> buddy_state;
};

std::vector<uint8_t> encode_item_block(const StoredComponentItem& item);
// False when the bytes hold no item: a length past the bytes or bytes left over.
bool decode_item_block(const std::vector<uint8_t>& bytes, StoredComponentItem& item);
