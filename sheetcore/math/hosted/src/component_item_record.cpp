#include "component_item_record.h"

#include <cstring>

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

void put_bytes(std::vector<uint8_t>& out, const void* data, size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  const auto* p = static_cast<const uint8_t*>(data);
  out.insert(out.end(), p, p + size);
}

class BlockReader {
 public:
  explicit BlockReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  bool u32(uint32_t& v) {
    if (bytes_.size() - at_ < 4) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<uint32_t>(bytes_[at_ + k]) << (8 * k);
    at_ += 4;
    return true;
  }
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!u32(u)) return false;
    std::memcpy(&v, &u, sizeof v);
    return true;
  }
  template <class Run>
  bool run(Run& out) {
    uint32_t size = 0;
    if (!u32(size) || bytes_.size() - at_ < size) return false;
    out.assign(bytes_.begin() + static_cast<long>(at_), bytes_.begin() + static_cast<long>(at_ + size));
    at_ += size;
    return true;
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
};

}  // namespace

std::vector<uint8_t> encode_item_block(const StoredComponentItem& item) {
  std::vector<uint8_t> out;
  for (int32_t v : {item.x, item.y, item.width, item.height}) put_u32(out, static_cast<uint32_t>(v));
  put_bytes(out, item.class_name.data(), item.class_name.size());
  put_u32(out, static_cast<uint32_t>(item.inputs));
  put_u32(out, static_cast<uint32_t>(item.outputs));
  put_bytes(out, item.state.data(), item.state.size());
  put_bytes(out, item.buddy_class.data(), item.buddy_class.size());
  put_bytes(out, item.buddy_state.data(), item.buddy_state.size());
  return out;
}

bool decode_item_block(const std::vector<uint8_t>& bytes, StoredComponentItem& item) {
  BlockReader in(bytes);
  return in.i32(item.x) && in.i32(item.y) && in.i32(item.width) && in.i32(item.height) && in.run(item.class_name) &&
         in.i32(item.inputs) && in.i32(item.outputs) && in.run(item.state) && in.run(item.buddy_class) &&
         in.run(item.buddy_state) && in.at_end();
}
