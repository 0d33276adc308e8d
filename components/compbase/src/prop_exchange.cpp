#include "compbase/prop_exchange.h"

#include <charconv>
#include <cstring>

#include "compbase/byte_record.h"

using compbase::ByteRecordReader;
using compbase::put_text;
using compbase::put_u32;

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
  ByteRecordReader in(bytes);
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
