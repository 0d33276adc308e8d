#include "compbase/prop_exchange.h"

#include <charconv>
#include <cstring>

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put_text(std::vector<uint8_t>& out, const std::string& text) {
  put_u32(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool u32(uint32_t& v) {
    if (bytes_.size() - pos_ < 4) return false;
    v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return true;
  }
  bool text(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || n > bytes_.size() - pos_) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace

const std::string* CPropExchange::find(const char* name) const {
  for (const auto& [key, value] : props_)
    if (key == name) return &value;
  return nullptr;
}

bool CPropExchange::PX_String(const char* name, std::string& value) {
  if (!loading_) {
    props_.emplace_back(name, value);
    return true;
  }
  const std::string* found = find(name);
  if (found == nullptr) return false;
  value = *found;
  return true;
}

bool CPropExchange::PX_Long(const char* name, int32_t& value) {
  if (!loading_) {
    props_.emplace_back(name, std::to_string(value));
    return true;
  }
  const std::string* found = find(name);
  if (found == nullptr) return false;
  int32_t v = 0;
  const char* end = found->data() + found->size();
  auto [p, ec] = std::from_chars(found->data(), end, v);
  if (ec != std::errc() || p != end || found->empty()) return false;
  value = v;
  return true;
}

bool CPropExchange::PX_Bool(const char* name, bool& value) {
  int32_t v = value ? 1 : 0;
  if (!PX_Long(name, v)) return false;
  value = v != 0;
  return true;
}

std::vector<uint8_t> CPropExchange::Save() const {
  std::vector<uint8_t> out;
  put_u32(out, version_);
  put_u32(out, static_cast<uint32_t>(props_.size()));
  for (const auto& [key, value] : props_) {
    put_text(out, key);
    put_text(out, value);
  }
  return out;
}

bool CPropExchange::Load(std::span<const uint8_t> bytes, CPropExchange& out) {
  Reader in(bytes);
  uint32_t version = 0, count = 0;
  if (!in.u32(version) || !in.u32(count)) return false;
  // Each property takes at least its two lengths: the count cannot be more than that allows.
  if (count > in.left() / 8) return false;
  std::vector<std::pair<std::string, std::string>> props(count);
  for (auto& [key, value] : props)
    if (!in.text(key) || !in.text(value)) return false;
  if (in.left() != 0) return false;
  out = CPropExchange(true, version);
  out.props_ = std::move(props);
  return true;
}
