// Text form of one registry hive: a key tree, its parser and its writer.
//
// A hive file is UTF-8 text, one item per line:
//   ; comment                      (also blank lines)
//   [Software\Orvantis\Tessary 11] a key by its path from the hive root ("[]" is the root
//                                  itself); missing parents are created. In key names any
//                                  byte other than printable ASCII, and '%', is written %HH.
//   "Name"=sz:"text"               a value of the key above; @ names the default value.
//   "Count"=dword:00000010         REG_DWORD, 1 to 8 hex digits
//   "Blob"=hex:01,02,ff            REG_BINARY; hex(N): gives any other type N (decimal)
//   "List"=multi:"a","b"           REG_MULTI_SZ
// Quoted texts escape \" \\ \n \r \t and \xHH; the writer escapes every byte that is not
// printable ASCII. REG_SZ, REG_DWORD and REG_MULTI_SZ data not in their usual shape (no
// terminating NUL, not 4 bytes, ...) are written as hex(N) so every value round-trips.
// Keys and values keep the order of the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ts::reg {

inline constexpr size_t kMaxKeyNameLength = 255;
inline constexpr size_t kMaxValueNameLength = 16383;
inline constexpr size_t kMaxKeyDepth = 512;
inline constexpr size_t kMaxValueSize = size_t{1} << 20;
inline constexpr size_t kMaxHiveFileSize = size_t{64} << 20;

struct Value {
  std::string name;  // empty: the key's default value
  uint32_t type = 0;
  std::vector<uint8_t> data;
  bool operator==(const Value&) const = default;
};

struct Key {
  std::string name;
  std::vector<Value> values;
  std::vector<std::unique_ptr<Key>> subkeys;  // stable addresses while the tree grows

  Key* find_subkey(std::string_view key_name) const;
  Value* find_value(std::string_view value_name);
  const Value* find_value(std::string_view value_name) const;
  Key& add_subkey(std::string key_name);
};

// Same names, values and subkeys, in the same order, names compared exactly.
bool same_tree(const Key& a, const Key& b);

// ASCII case-insensitive name comparison.
bool names_equal(std::string_view a, std::string_view b);

struct ParseResult {
  Key root;
  size_t error_line = 0;  // 1-based line of the first problem
  std::string error;      // empty when the text was accepted
  bool ok() const { return error.empty(); }
};

// Parses a hive text; on error the result names the line and the problem.
ParseResult parse_hive(std::string_view text);

// Writes the tree as hive text; `hive_name` appears in the heading comment.
std::string write_hive(const Key& root, std::string_view hive_name);

}  // namespace ts::reg
