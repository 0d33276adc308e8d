// Text form of one registry hive: a key tree, its parser and its writer.
//
// A hive file is UTF-8 text, one item per line:
//   ; comment                      (also blank lines)
//   [Software\Orvantis\Tessary 11] a key by its path from the hive root ("[]" is the root
//                                  itself); missing parents are created. In key names any
//                                  byte other than printable ASCII, and '%', is written %HH.
//                                  The writer gives no heading to a key that has subkeys
//                                  and no values: its first child's heading creates it.
//   "Name"=sz:"text"               a value of the key above; @ names the default value.
//   "Count"=dword:00000010         REG_DWORD, 1 to 8 hex digits
//   "Blob"=hex:01,02,ff            REG_BINARY; hex(N): gives any other type N (decimal)
//   "List"=multi:"a","b"           REG_MULTI_SZ
// Quoted texts escape \" \\ \n \r \t and \xHH; the writer escapes every byte that is not
// printable ASCII. REG_SZ, REG_DWORD and REG_MULTI_SZ data not in their usual shape (no
// terminating NUL, not 4 bytes, ...) are written as hex(N) so every value round-trips.
// Keys and values keep the order of the file. Every line ends with a line feed: a last line
// without one may have been cut short, so only a blank or comment line is accepted there.
// The writer heads the text "; Tessary registry hive NAME, format 2" and ends it with the
// line "; end of hive": a hive so headed without that last line was cut short (at a line
// end, say) and is refused, as is text after it. Texts with another heading or none (format
// 1, written by hand) are read without an end marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ts::reg {

inline constexpr size_t kMaxKeyNameLength = 255;
inline constexpr size_t kMaxValueNameLength = 16383;
inline constexpr size_t kMaxKeyDepth = 512;
inline constexpr size_t kMaxValueSize = size_t{1} << 20;
inline constexpr size_t kMaxHiveFileSize = size_t{64} << 20;
// Writes that would take a hive past kMaxHiveFileSize are refused, but a hive already past
// it (older versions could write one) is still read up to this size.
inline constexpr size_t kMaxReadableHiveSize = 2 * kMaxHiveFileSize;
// Keys and values of one hive together: reading a hive of this many short entries takes
// about a second and some 60 MiB at every program start, so a hive never holds more (writes
// past it are refused like those past the size limit, a file past it is refused as damaged).
inline constexpr size_t kMaxHiveEntries = size_t{1} << 20;
inline constexpr std::string_view kHiveHeadingStart = "; Tessary registry hive ";
inline constexpr std::string_view kHiveEndMarker = "; end of hive";

struct Value {
  std::string name;  // empty: the key's default value
  uint32_t type = 0;
  std::vector<uint8_t> data;
  bool operator==(const Value&) const = default;
};

// A hive's key tree, kept compact so that a hive of many keys takes memory in proportion to
// its text: one small record per key, every key name in one shared buffer, value lists only
// for keys that have values. Keys are named by ids; an id stays valid until its key is
// removed. Subkeys keep their order of creation. Not safe for concurrent use.
class KeyTree {
 public:
  using Id = uint32_t;
  static constexpr Id kRoot = 0;
  static constexpr Id kNone = UINT32_MAX;

  KeyTree();  // the root alone

  std::string_view name(Id key) const;  // "" for the root

  Id first_subkey(Id key) const;  // kNone when there is none
  Id next_sibling(Id key) const;  // kNone after the last
  // The subkey at `index`, or kNone past the end; stepping through the indexes in order
  // takes constant time per step.
  Id subkey_at(Id key, size_t index) const;
  Id find_subkey(Id key, std::string_view key_name) const;  // names_equal; kNone if absent
  Id add_subkey(Id key, std::string_view key_name);         // after the existing ones
  // Removes `key` (which has no subkeys) from below `parent`.
  void remove_subkey(Id parent, Id key);
  size_t key_count() const;  // the root included
  size_t value_count() const;  // of all keys
  // Keys (the root not counted) and values: what kMaxHiveEntries bounds.
  size_t entry_count() const { return key_count() - 1 + value_count(); }

  const std::vector<Value>& values(Id key) const;
  std::vector<Value>& values(Id key);
  Value* find_value(Id key, std::string_view value_name);
  const Value* find_value(Id key, std::string_view value_name) const;

 private:
  struct Node {  // left uninitialised in a fresh block until new_node hands it out
    uint32_t name_at;
    uint32_t name_length;
    Id first_child;
    Id last_child;
    Id next_sibling;
  };
  // Records live in fixed blocks, so that a growing tree never copies them all at once.
  static constexpr unsigned kBlockBits = 12;
  static constexpr Id kBlockMask = (Id{1} << kBlockBits) - 1;
  struct Cursor {
    Id parent = kNone;
    size_t index = 0;
    Id key = kNone;
  };

  Node& node(Id key) { return blocks_[key >> kBlockBits][key & kBlockMask]; }
  const Node& node(Id key) const { return blocks_[key >> kBlockBits][key & kBlockMask]; }
  Id new_node();
  void drop_name(Id key);

  std::vector<std::unique_ptr<Node[]>> blocks_;
  size_t node_count_ = 0;  // records in use or freed; the root is record 0
  std::string names_;
  size_t dropped_name_bytes_ = 0;  // names of removed keys still in names_
  Id free_ = kNone;                // removed nodes, chained through next_sibling
  size_t free_count_ = 0;
  std::unordered_map<Id, std::vector<Value>> values_;
  mutable Cursor cursor_;  // the last subkey_at answer
};

// Same names, values and subkeys, in the same order, names compared exactly.
bool same_tree(const KeyTree& a, const KeyTree& b);

// ASCII case-insensitive name comparison.
bool names_equal(std::string_view a, std::string_view b);

struct ParseResult {
  KeyTree tree;
  size_t error_line = 0;  // 1-based line of the first problem
  std::string error;      // empty when the text was accepted
  bool ok() const { return error.empty(); }
};

// Parses a hive text; on error the result names the line and the problem.
ParseResult parse_hive(std::string_view text);

// Writes the tree as hive text; `hive_name` appears in the heading comment.
std::string write_hive(const KeyTree& tree, std::string_view hive_name);
// The same, or nullopt as soon as the text would exceed `limit` bytes.
std::optional<std::string> write_hive(const KeyTree& tree, std::string_view hive_name,
                                      size_t limit);

}  // namespace ts::reg
