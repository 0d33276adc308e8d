#include "drawing/drawing_state.h"

#include <cstring>

#include "lwfc/little_endian.h"

namespace drawing {
namespace {

class DrawingStateWriter {
 public:
  void u8(uint8_t v) { out.push_back(v); }
  void u16(uint16_t v) { lwfc::put_le(out, v, 2); }
  void u32(uint32_t v) { lwfc::put_le(out, v, 4); }
  void text(const std::string& s) {
    const auto n = static_cast<uint32_t>(s.size());
    if (n < 0xFF) {
      u8(static_cast<uint8_t>(n));
    } else if (n < 0xFFFF) {
      u8(0xFF), u16(static_cast<uint16_t>(n));
    } else {
      u8(0xFF), u16(0xFFFF), u32(n);
    }
    out.insert(out.end(), s.begin(), s.end());
  }
  void list(const std::vector<std::string>& items) {
    const auto n = static_cast<uint32_t>(items.size());
    if (n < 0xFFFF) {
      u16(static_cast<uint16_t>(n));
    } else {
      u16(0xFFFF), u32(n);
    }
    for (const std::string& s : items) text(s);
  }
  std::vector<uint8_t> out;
};

// Reads forward; every read checks the bytes left.
class DrawingStateReader : public lwfc::LittleEndianReads<DrawingStateReader> {
 public:
  explicit DrawingStateReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool bytes(void* out, size_t n) {
    if (n > bytes_.size() - pos_) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool text(std::string& s) {
    uint8_t short_length = 0;
    if (!u8(short_length)) return false;
    uint32_t n = short_length;
    if (short_length == 0xFF) {
      uint16_t middle = 0;
      if (!u16(middle)) return false;
      n = middle;
      if (middle == 0xFFFF && !u32(n)) return false;
    }
    if (n > bytes_.size() - pos_) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  bool list(std::vector<std::string>& items) {
    uint16_t short_count = 0;
    if (!u16(short_count)) return false;
    uint32_t n = short_count;
    if (short_count == 0xFFFF && !u32(n)) return false;
    // Each text takes at least its length byte.
    if (n > bytes_.size() - pos_) return false;
    items.clear();
    items.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
      std::string s;
      if (!text(s)) return false;
      items.push_back(std::move(s));
    }
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

bool read_drawing_port_count(DrawingStateReader& in, std::optional<int32_t>& out) {
  uint32_t v = 0;
  if (!in.u32(v) || v > static_cast<uint32_t>(MAX_DRAWING_PORTS)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

}  // namespace

std::vector<uint8_t> write_drawing_state(const DrawingState& state) {
  DrawingStateWriter w;
  w.u32(state.zoom_to_fit ? 1 : 0);
  w.text(state.reserved);
  w.u32(static_cast<uint32_t>(state.outputs));
  w.u32(static_cast<uint32_t>(state.inputs));
  w.list(state.input_names);
  w.list(state.output_names);
  return std::move(w.out);
}

LoadedDrawingState read_drawing_state(std::span<const uint8_t> bytes) {
  LoadedDrawingState out;
  DrawingStateReader in(bytes);
  uint32_t zoom = 0;
  std::string reserved;
  std::vector<std::string> names;
  if (!in.u32(zoom) || !in.text(reserved)) return out;
  out.reserved = std::move(reserved);
  if (!read_drawing_port_count(in, out.outputs) || !read_drawing_port_count(in, out.inputs)) return out;
  if (!in.list(names)) return out;
  out.input_names = std::move(names);
  names = {};
  if (!in.list(names)) return out;
  out.output_names = std::move(names);
  out.zoom_to_fit = zoom != 0;
  out.complete = true;
  return out;
}

}  // namespace drawing
