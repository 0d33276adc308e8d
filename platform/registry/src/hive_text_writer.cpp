// Writer of the hive text (format described in platform/registry_hive.h).
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "platform/registry.h"
#include "platform/registry_hive.h"

namespace ts::reg {
namespace {

using Id = KeyTree::Id;

constexpr char kHex[] = "0123456789abcdef";

void append_hex(std::string& out, uint8_t byte) {
  out.push_back(kHex[byte >> 4]);
  out.push_back(kHex[byte & 15]);
}

bool printable(uint8_t byte) { return byte >= 0x20 && byte < 0x7F; }

void write_quoted(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (printable(static_cast<uint8_t>(c))) {
          out.push_back(c);
        } else {
          out += "\\x";
          append_hex(out, static_cast<uint8_t>(c));
        }
    }
  }
  out.push_back('"');
}

void write_key_name(std::string& out, std::string_view name) {
  for (const char c : name) {
    const auto byte = static_cast<uint8_t>(c);
    if (printable(byte) && c != '%') {
      out.push_back(c);
    } else {
      out.push_back('%');
      append_hex(out, byte);
    }
  }
}

std::string_view as_text(const std::vector<uint8_t>& data, size_t from, size_t count) {
  return {reinterpret_cast<const char*>(data.data()) + from, count};
}

// REG_SZ data in its usual shape: one terminating NUL and no other.
bool plain_string(const std::vector<uint8_t>& data) {
  if (data.empty() || data.back() != 0) return false;
  for (size_t i = 0; i + 1 < data.size(); ++i)
    if (data[i] == 0) return false;
  return true;
}

// REG_MULTI_SZ data that reads back as a list: items each ending in NUL, then a NUL.
bool plain_list(const std::vector<uint8_t>& data) {
  if (data.empty() || data.back() != 0) return false;
  return data.size() == 1 || data[data.size() - 2] == 0;
}

void write_data(std::string& out, const Value& value) {
  const auto& data = value.data;
  if (value.type == REG_SZ && plain_string(data)) {
    out += "sz:";
    write_quoted(out, as_text(data, 0, data.size() - 1));
  } else if (value.type == REG_DWORD && data.size() == 4) {
    const uint32_t number = uint32_t{data[0]} | uint32_t{data[1]} << 8 |
                            uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08" PRIx32, number);
    out += text;
  } else if (value.type == REG_MULTI_SZ && plain_list(data)) {
    out += "multi:";
    const size_t body = data.size() - 1;  // the list without its final NUL
    for (size_t start = 0; start < body;) {
      size_t end = start;
      while (data[end] != 0) ++end;
      if (start) out.push_back(',');
      write_quoted(out, as_text(data, start, end - start));
      start = end + 1;
    }
  } else {
    if (value.type == REG_BINARY) {
      out += "hex:";
    } else {
      out += "hex(" + std::to_string(value.type) + "):";
    }
    for (size_t i = 0; i < data.size(); ++i) {
      if (i) out.push_back(',');
      append_hex(out, data[i]);
    }
  }
}

// Writes hive text while it stays within `limit` bytes.
class Writer {
 public:
  explicit Writer(size_t limit) : limit_(limit) {}

  bool write(const KeyTree& tree, std::string_view hive_name) {
    out_ = kHiveHeadingStart;
    out_ += hive_name;
    out_ += ", format 2\n\n";
    if (!tree.values(KeyTree::kRoot).empty()) {
      out_ += "[]\n";
      if (!write_values(tree.values(KeyTree::kRoot))) return false;
      out_.push_back('\n');
    }
    std::string path;
    for (Id sub = tree.first_subkey(KeyTree::kRoot); sub != KeyTree::kNone; sub = tree.next_sibling(sub))
      if (!write_key(tree, sub, path)) return false;
    out_ += kHiveEndMarker;
    out_.push_back('\n');
    return out_.size() <= limit_;
  }

  std::string take() { return std::move(out_); }

 private:
  bool write_values(const std::vector<Value>& values) {
    for (const Value& value : values) {
      if (value.name.empty()) {
        out_.push_back('@');
      } else {
        write_quoted(out_, value.name);
      }
      out_.push_back('=');
      write_data(out_, value);
      out_.push_back('\n');
      if (out_.size() > limit_) return false;
    }
    return true;
  }

  // Parents come before children, so the order of the tree is kept. A key with subkeys and
  // no values needs no heading of its own: its first child's heading creates it in place.
  bool write_key(const KeyTree& tree, Id key, std::string& path) {
    const size_t parent_length = path.size();
    if (!path.empty()) path.push_back('\\');
    write_key_name(path, tree.name(key));
    const std::vector<Value>& values = tree.values(key);
    if (!values.empty() || tree.first_subkey(key) == KeyTree::kNone) {
      out_ += '[' + path + "]\n";
      if (!write_values(values)) return false;
      out_.push_back('\n');
      if (out_.size() > limit_) return false;
    }
    for (Id sub = tree.first_subkey(key); sub != KeyTree::kNone; sub = tree.next_sibling(sub))
      if (!write_key(tree, sub, path)) return false;
    path.resize(parent_length);
    return true;
  }

  size_t limit_;
  std::string out_;
};

}  // namespace

std::optional<std::string> write_hive(const KeyTree& tree, std::string_view hive_name,
                                      size_t limit) {
  Writer writer(limit);
  if (!writer.write(tree, hive_name)) return std::nullopt;
  return writer.take();
}

std::string write_hive(const KeyTree& tree, std::string_view hive_name) {
  return *write_hive(tree, hive_name, SIZE_MAX);
}

}  // namespace ts::reg
