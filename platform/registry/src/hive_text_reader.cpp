// Parser of the hive text (format described in platform/registry_hive.h).
#include <limits>
#include <string>

#include "platform/registry.h"
#include "platform/registry_hive.h"
#include "name_index.h"

namespace ts::reg {
namespace {

struct SyntaxError {
  std::string message;
};

[[noreturn]] void fail(std::string message) { throw SyntaxError{std::move(message)}; }

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Raw bytes allowed inside names and quoted texts: anything but control characters
// (tab excepted); bytes above 0x7F are kept as they are.
bool raw_byte_ok(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 0x20 && u != 0x7F) || c == '\t';
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A cursor over one line.
class Cursor {
 public:
  explicit Cursor(std::string_view line) : line_(line) {}
  bool at_end() const { return pos_ >= line_.size(); }
  char peek() const { return at_end() ? '\0' : line_[pos_]; }
  char next() { return line_[pos_++]; }
  bool take(char c) {
    if (at_end() || line_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  void expect(char c, const char* what) {
    if (!take(c)) fail(std::string("expected ") + what);
  }
  void skip_blanks() {
    while (!at_end() && is_blank(line_[pos_])) ++pos_;
  }
  // The bytes from the cursor up to the first one that fails `keep`.
  template <class Keep>
  std::string_view take_while(Keep keep) {
    const size_t start = pos_;
    while (!at_end() && keep(line_[pos_])) ++pos_;
    return line_.substr(start, pos_ - start);
  }
  // Two hex digits as one byte.
  uint8_t hex_byte(const char* what) {
    if (pos_ + 2 > line_.size()) fail(std::string("bad hex byte in ") + what);
    const int high = hex_digit(line_[pos_]), low = hex_digit(line_[pos_ + 1]);
    if (high < 0 || low < 0) fail(std::string("bad hex byte in ") + what);
    pos_ += 2;
    return static_cast<uint8_t>(high * 16 + low);
  }

 private:
  std::string_view line_;
  size_t pos_ = 0;
};

// A quoted text with its escapes resolved; `limit` bounds the decoded length.
std::string read_quoted(Cursor& in, size_t limit, const char* what) {
  in.expect('"', "a quoted text");
  std::string out;
  for (;;) {
    const std::string_view plain =
        in.take_while([](char c) { return c != '"' && c != '\\' && raw_byte_ok(c); });
    if (plain.size() > limit - out.size()) fail(std::string(what) + " too long");
    out += plain;
    if (in.at_end()) fail(std::string("unterminated ") + what);
    char c = in.next();
    if (c == '"') break;
    if (c == '\\') {
      if (in.at_end()) fail(std::string("unterminated ") + what);
      switch (const char e = in.next()) {
        case '"': case '\\': c = e; break;
        case 'n': c = '\n'; break;
        case 'r': c = '\r'; break;
        case 't': c = '\t'; break;
        case 'x': c = static_cast<char>(in.hex_byte(what)); break;
        default: fail(std::string("bad escape in ") + what);
      }
    } else if (!raw_byte_ok(c)) {
      fail(std::string("control character in ") + what);
    }
    if (out.size() == limit) fail(std::string(what) + " too long");
    out.push_back(c);
  }
  return out;
}

std::string decode_key_name(std::string_view raw) {
  if (raw.empty()) fail("empty key name");
  std::string name;
  for (size_t i = 0; i < raw.size(); ++i) {
    char c = raw[i];
    if (c == '%') {
      Cursor escape(raw.substr(i + 1, 2));
      c = static_cast<char>(escape.hex_byte("key name"));
      i += 2;
      if (c == '\\' || c == '\0') fail("key name holds a backslash or NUL");
    } else if (!raw_byte_ok(c)) {
      fail("control character in key name");
    }
    if (name.size() == kMaxKeyNameLength) fail("key name too long");
    name.push_back(c);
  }
  return name;
}

uint32_t read_type_number(Cursor& in) {
  uint64_t number = 0;
  int digits = 0;
  while (in.peek() >= '0' && in.peek() <= '9') {
    number = number * 10 + static_cast<uint64_t>(in.next() - '0');
    if (++digits > 10 || number > std::numeric_limits<uint32_t>::max()) fail("bad value type number");
  }
  if (digits == 0) fail("bad value type number");
  return static_cast<uint32_t>(number);
}

void check_size(size_t size) {
  if (size > kMaxValueSize) fail("value data too long");
}

std::vector<uint8_t> read_hex_list(Cursor& in) {
  std::vector<uint8_t> data;
  if (in.at_end()) return data;
  for (;;) {
    data.push_back(in.hex_byte("hex data"));
    check_size(data.size());
    in.skip_blanks();
    if (!in.take(',')) break;
    in.skip_blanks();
  }
  return data;
}

std::vector<uint8_t> read_dword(Cursor& in) {
  uint32_t number = 0;
  int digits = 0;
  while (hex_digit(in.peek()) >= 0) {
    if (++digits > 8) fail("dword longer than 8 hex digits");
    number = number * 16 + static_cast<uint32_t>(hex_digit(in.next()));
  }
  if (digits == 0) fail("bad dword");
  return {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
          static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
}

std::vector<uint8_t> append_string(std::vector<uint8_t> data, const std::string& text) {
  data.insert(data.end(), text.begin(), text.end());
  data.push_back(0);
  check_size(data.size());
  return data;
}

// Each item with its NUL, then one more NUL ("\0" alone for no items).
std::vector<uint8_t> read_multi(Cursor& in) {
  std::vector<uint8_t> data;
  if (!in.at_end()) {
    for (;;) {
      data = append_string(std::move(data), read_quoted(in, kMaxValueSize, "string list"));
      in.skip_blanks();
      if (!in.take(',')) break;
      in.skip_blanks();
    }
  }
  data.push_back(0);
  check_size(data.size());
  return data;
}

// The type tag and data after '=': sz:"..", dword:.., hex:.., hex(N):.., multi:..
Value read_typed_data(Cursor& in) {
  std::string tag;
  while (in.peek() >= 'a' && in.peek() <= 'z' && tag.size() < 8) tag.push_back(in.next());
  Value value;
  if (tag == "hex" && in.take('(')) {
    value.type = read_type_number(in);
    in.expect(')', "')' after the value type number");
    tag = "hex()";
  }
  in.expect(':', "':' after the value type");
  in.skip_blanks();
  if (tag == "sz") {
    value.type = REG_SZ;
    value.data = append_string({}, read_quoted(in, kMaxValueSize - 1, "string"));
  } else if (tag == "dword") {
    value.type = REG_DWORD;
    value.data = read_dword(in);
  } else if (tag == "hex" || tag == "hex()") {
    if (tag == "hex") value.type = REG_BINARY;
    value.data = read_hex_list(in);
  } else if (tag == "multi") {
    value.type = REG_MULTI_SZ;
    value.data = read_multi(in);
  } else {
    fail("unknown value type");
  }
  return value;
}

using Id = KeyTree::Id;

std::string_view subkey_name(const KeyTree& tree, Id, uint32_t slot) { return tree.name(slot); }
std::string_view value_name(const KeyTree& tree, Id owner, uint32_t slot) {
  return tree.values(owner)[slot].name;
}

// A last line without its end of line may be cut short: "dword:0000" for "dword:00001234",
// a hex list without its last bytes. Only blank and comment lines are accepted there.
bool complete_without_newline(std::string_view line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  return line.empty() || line.front() == ';';
}

// A heading of a format that ends with the end marker: "; Tessary registry hive NAME,
// format N" with N other than 1.
bool heading_wants_end_marker(std::string_view line) {
  if (!line.starts_with(kHiveHeadingStart)) return false;
  constexpr std::string_view kFormat = ", format ";
  const size_t at = line.rfind(kFormat);
  if (at == std::string_view::npos) return false;
  const std::string_view number = line.substr(at + kFormat.size());
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
  return number != "1";
}

class Parser {
 public:
  ParseResult run(std::string_view text) {
    ParseResult result;
    size_t line_number = 0;
    try {
      size_t start = 0;
      bool wants_end = false, ended = false;
      while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool has_newline = end != std::string_view::npos;
        if (!has_newline) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++line_number;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line_number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (line_number == 1) {
          wants_end = heading_wants_end_marker(line);
          // Our heading cut short: the hive is cut within its first line.
          if (!has_newline && !line.empty() &&
              (line.starts_with(kHiveHeadingStart) || kHiveHeadingStart.starts_with(line)))
            fail("the heading has no end of line: the file may be cut short");
        }
        if (ended) fail("text after the end of the hive");
        if (wants_end && line == kHiveEndMarker) {
          ended = true;
          continue;
        }
        if (!has_newline && !complete_without_newline(line))
          fail("the last line has no end of line: the file may be cut short");
        parse_line(line);
      }
      if (wants_end && !ended) fail("the hive has no end marker: the file may be cut short");
    } catch (const SyntaxError& error) {
      result.error = error.message;
      result.error_line = line_number;
      return result;
    }
    result.tree = std::move(tree_);
    return result;
  }

 private:
  void parse_line(std::string_view line) {
    while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
    if (line.empty() || line.front() == ';') return;
    if (line.front() == '[') {
      header(line);
    } else if (line.front() == '"' || line.front() == '@') {
      if (current_ == KeyTree::kNone) fail("value outside a key");
      value_line(line);
    } else {
      fail("unexpected text");
    }
  }

  // "[path]": selects the key, creating it and its missing parents.
  void header(std::string_view line) {
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    if (line.size() < 2 || line.back() != ']') fail("key heading without ']'");
    std::string_view path = line.substr(1, line.size() - 2);
    Id key = KeyTree::kRoot;
    size_t depth = 0;
    while (!path.empty()) {
      const size_t slash = path.find('\\');
      const std::string name = decode_key_name(path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
      if (slash != std::string_view::npos && path.empty()) fail("empty key name");
      if (++depth > kMaxKeyDepth) fail("key path too deep");
      const Id found = find_subkey(key, name);
      key = found != KeyTree::kNone ? found : add_subkey(key, name);
    }
    current_ = key;
  }

  void value_line(std::string_view line) {
    Cursor in(line);
    std::string name;
    if (!in.take('@')) name = read_quoted(in, kMaxValueNameLength, "value name");
    if (name.find('\0') != std::string::npos) fail("NUL in value name");
    in.skip_blanks();
    in.expect('=', "'=' after the value name");
    in.skip_blanks();
    Value value = read_typed_data(in);
    in.skip_blanks();
    if (!in.at_end()) fail("unexpected text after the value");

    std::vector<Value>& values = tree_.values(current_);
    if (values.size() < kScanned) {
      for (const Value& other : values)
        if (names_equal(other.name, name)) fail("value given twice");
    } else {
      if (values.size() == kScanned)
        for (uint32_t i = 0; i < kScanned; ++i) values_.insert(current_, values[i].name, i);
      if (values_.find(current_, name) >= 0) fail("value given twice");
      values_.insert(current_, name, static_cast<uint32_t>(values.size()));
    }
    value.name = std::move(name);
    count_entry();
    values.push_back(std::move(value));
  }

  void count_entry() {
    if (++entries_ > kMaxHiveEntries)
      fail("more than " + std::to_string(kMaxHiveEntries) + " keys and values");
  }

  // Names are looked up by a scan while a key has few subkeys or values, and in an index
  // once it has more: a deep path of single keys costs no index entries.
  static constexpr uint32_t kScanned = 8;

  Id find_subkey(Id key, std::string_view name) const {
    Id sub = tree_.first_subkey(key);
    for (uint32_t n = 0; n < kScanned && sub != KeyTree::kNone; ++n, sub = tree_.next_sibling(sub))
      if (names_equal(tree_.name(sub), name)) return sub;
    if (sub == KeyTree::kNone) return KeyTree::kNone;
    const int64_t found = keys_.find(key, name);
    return found < 0 ? KeyTree::kNone : static_cast<Id>(found);
  }

  Id add_subkey(Id key, std::string_view name) {
    count_entry();
    const Id added = tree_.add_subkey(key, name);
    const Id beyond = tree_.subkey_at(key, kScanned);
    if (beyond == added) {  // the key has just passed the scan limit: index every subkey
      for (Id sub = tree_.first_subkey(key); sub != KeyTree::kNone; sub = tree_.next_sibling(sub))
        keys_.insert(key, tree_.name(sub), sub);
    } else if (beyond != KeyTree::kNone) {
      keys_.insert(key, name, added);
    }
    return added;
  }

  KeyTree tree_;
  size_t entries_ = 0;  // keys and values so far
  Id current_ = KeyTree::kNone;
  NameIndex keys_{tree_, subkey_name};
  NameIndex values_{tree_, value_name};
};

}  // namespace

ParseResult parse_hive(std::string_view text) { return Parser().run(text); }

}  // namespace ts::reg
