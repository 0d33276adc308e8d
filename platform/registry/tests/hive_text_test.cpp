#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_hive.h"

namespace {

using ts::reg::KeyTree;
using ts::reg::parse_hive;
using ts::reg::Value;
using ts::reg::write_hive;

std::vector<uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

using Id = KeyTree::Id;
constexpr Id kRoot = KeyTree::kRoot;

Id key_at(const KeyTree& tree, std::initializer_list<const char*> path) {
  Id key = kRoot;
  for (const char* name : path) {
    key = tree.find_subkey(key, name);
    if (key == KeyTree::kNone) throw std::runtime_error(std::string("no key ") + name);
  }
  return key;
}

std::vector<std::string> subkey_names(const KeyTree& tree, Id key) {
  std::vector<std::string> names;
  for (Id sub = tree.first_subkey(key); sub != KeyTree::kNone; sub = tree.next_sibling(sub))
    names.emplace_back(tree.name(sub));
  return names;
}

KeyTree parse_ok(std::string_view text) {
  auto result = parse_hive(text);
  EXPECT_TRUE(result.ok()) << "line " << result.error_line << ": " << result.error;
  return std::move(result.tree);
}

// Every value shape survives write and parse, including data that is not in the usual
// shape of its type.
TEST(HiveText, EveryValueRoundTrips) {
  const std::vector<Value> values = {
      {"Name", REG_SZ, bytes(std::string_view("a \"quoted\" \\ text\n\t\r", 21))},
      {"", REG_SZ, bytes(std::string_view("default\0", 8))},
      {"Windows-1252", REG_SZ, bytes(std::string_view("caf\xe9 \x80\x01\x7f\0", 9))},
      {"NoNul", REG_SZ, bytes("abc")},
      {"Inner nul", REG_SZ, bytes(std::string_view("a\0b\0", 4))},
      {"Empty sz", REG_SZ, {}},
      {"Count", REG_DWORD, {0x10, 0, 0, 0}},
      {"Max", REG_DWORD, {0xff, 0xff, 0xff, 0xff}},
      {"Short dword", REG_DWORD, {1, 2}},
      {"Blob", REG_BINARY, {1, 2, 0xff, 0}},
      {"Empty blob", REG_BINARY, {}},
      {"List", REG_MULTI_SZ, bytes(std::string_view("a\0b c\0\0", 7))},
      {"Empty list", REG_MULTI_SZ, {0}},
      {"One empty item", REG_MULTI_SZ, {0, 0}},
      {"Empty item inside", REG_MULTI_SZ, bytes(std::string_view("a\0\0\0", 4))},
      {"Unterminated list", REG_MULTI_SZ, bytes(std::string_view("a\0b", 3))},
      {"None", REG_NONE, {7}},
      {"Odd type", 0xFFFFFFFF, {1}},
      {std::string("\x01 name \"\\\xff", 10), REG_SZ, {0}},
  };
  KeyTree tree;
  tree.values(kRoot).push_back({"root value", REG_DWORD, {1, 0, 0, 0}});
  const Id key = tree.add_subkey(tree.add_subkey(kRoot, "Software"), "Orvantis");
  tree.values(key) = values;
  tree.add_subkey(tree.add_subkey(kRoot, std::string("odd %\x01\xe9 [name]", 14)), " spaced ");
  tree.add_subkey(kRoot, "Empty leaf");

  const std::string text = write_hive(tree, "HKEY_CURRENT_USER");
  const KeyTree back = parse_ok(text);
  EXPECT_TRUE(ts::reg::same_tree(tree, back)) << text;
  EXPECT_EQ(write_hive(back, "HKEY_CURRENT_USER"), text);
}

// Keys that have subkeys and no values get no heading of their own.
TEST(HiveText, WritesReadableText) {
  KeyTree tree;
  const Id software = tree.add_subkey(kRoot, "Software");
  const Id prefs = tree.add_subkey(tree.add_subkey(software, "Tessary 11"), "Preferences");
  tree.add_subkey(software, "Empty");
  tree.values(prefs) = {{"Name", REG_SZ, bytes(std::string_view("x\"y\0", 4))},
                  {"", REG_SZ, bytes(std::string_view("d\0", 2))},
                  {"Count", REG_DWORD, {0x10, 0, 0, 0}},
                  {"Blob", REG_BINARY, {1, 2, 0xff}},
                  {"List", REG_MULTI_SZ, bytes(std::string_view("a\0b\0\0", 5))}};
  EXPECT_EQ(write_hive(tree, "HKEY_CURRENT_USER"),
            "; Tessary registry hive HKEY_CURRENT_USER, format 2\n\n"
            "[Software\\Tessary 11\\Preferences]\n"
            "\"Name\"=sz:\"x\\\"y\"\n"
            "@=sz:\"d\"\n"
            "\"Count\"=dword:00000010\n"
            "\"Blob\"=hex:01,02,ff\n"
            "\"List\"=multi:\"a\",\"b\"\n\n"
            "[Software\\Empty]\n\n"
            "; end of hive\n");
}

TEST(HiveText, ReadsHandWrittenText) {
  const KeyTree tree = parse_ok(
      "\xEF\xBB\xBF; a comment\r\n"
      "\r\n"
      "  [Software\\Orvantis]  \r\n"
      "  \"Count\" = dword: 1f  \r\n"
      "\"Utf8\"=sz:\"caf\xc3\xa9\ttab\"\n"
      "\"Hex\"=hex(3): 0a ,0B,  ff\n"
      "\"\"=sz:\"default by empty name\"\n"
      "[software]\n"
      "\"Second\"=multi:\"x\" , \"y\"\n"
      "[]\n"
      "@=dword:0\n");
  ASSERT_EQ(tree.values(kRoot).size(), 1u);
  EXPECT_EQ(tree.values(kRoot)[0].data, (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(subkey_names(tree, kRoot), std::vector<std::string>{"Software"});  // first spelling
  EXPECT_EQ(tree.values(key_at(tree, {"software"}))[0].name, "Second");
  const std::vector<Value>& values = tree.values(key_at(tree, {"SOFTWARE", "orvantis"}));
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].data, (std::vector<uint8_t>{0x1f, 0, 0, 0}));
  EXPECT_EQ(values[1].data, bytes(std::string_view("caf\xc3\xa9\ttab\0", 10)));
  EXPECT_EQ(values[2].type, REG_BINARY);
  EXPECT_EQ(values[2].data, (std::vector<uint8_t>{0x0a, 0x0b, 0xff}));
  EXPECT_EQ(values[3].name, "");
}

TEST(HiveText, KeepsOrderOfFirstAppearance) {
  const KeyTree tree = parse_ok("[B\\y]\n[A]\n[B\\x]\n[b]\n\"2\"=dword:2\n\"1\"=dword:1\n");
  EXPECT_EQ(subkey_names(tree, kRoot), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(subkey_names(tree, key_at(tree, {"B"})), (std::vector<std::string>{"y", "x"}));
  EXPECT_EQ(tree.values(key_at(tree, {"B"}))[0].name, "2");
}

struct BadText {
  const char* text;
  size_t line;
  const char* error_part;
};

TEST(HiveText, RejectsDamagedTextWithItsLine) {
  const std::string deep = [] {
    std::string path = "[k";
    for (size_t i = 1; i <= ts::reg::kMaxKeyDepth; ++i) path += "\\k";
    return path + "]\n";
  }();
  const std::string long_name = "[" + std::string(ts::reg::kMaxKeyNameLength + 1, 'n') + "]\n";
  const std::string big_hex = [] {
    std::string text = "[k]\n\"v\"=hex:00";
    for (size_t i = 1; i <= ts::reg::kMaxValueSize; ++i) text += ",00";
    return text + "\n";
  }();
  const std::vector<BadText> cases = {
      {"\"x\"=sz:\"outside\"\n", 1, "outside"},
      {"; ok\n[A]\n\"x\"=sz:\"bad \\q\"\n", 3, "escape"},
      {"[A]\n\"x\"=sz:\"bad \\x4\"\n", 2, "hex"},
      {"[A]\n\"x\"=sz:\"unterminated\n", 2, "unterminated"},
      {"[A]\n\"x\"=sz:\"tab ok\"\n\"y\"=sz:\"ctl \x01\"\n", 3, "control"},
      {"[A]\n\"x\"=hex:0g\n", 2, "hex"},
      {"[A]\n\"x\"=hex:01,\n", 2, "hex"},
      {"[A]\n\"x\"=hex:1\n", 2, "hex"},
      {"[A]\n\"x\"=dword:123456789\n", 2, "8 hex digits"},
      {"[A]\n\"x\"=dword:\n", 2, "dword"},
      {"[A]\n\"x\"=hex(4294967296):00\n", 2, "type number"},
      {"[A]\n\"x\"=hex(:00\n", 2, "type number"},
      {"[A]\n\"x\"=text:\"a\"\n", 2, "unknown value type"},
      {"[A]\n\"x\"=sz:\"a\" trailing\n", 2, "after the value"},
      {"[A]\n\"x\" sz:\"a\"\n", 2, "'='"},
      {"[A]\n\"x\"=multi:\"a\",\n", 2, "quoted"},
      {"[A]\n\"x\"=dword:1\n\"X\"=dword:2\n", 3, "twice"},
      {"[A]\n\"x\"=dword:1\n[a]\n\"X\"=dword:2\n", 4, "twice"},
      {"[A]\n\"\\x00\"=dword:1\n", 2, "NUL"},
      {"[A\n", 1, "']'"},
      {"[A\\\\B]\n", 1, "empty key name"},
      {"[A\\]\n", 1, "empty key name"},
      {"[A%5CB]\n", 1, "backslash"},
      {"[A%00]\n", 1, "NUL"},
      {"[A%4]\n", 1, "hex"},
      {"[A\x01]\n", 1, "control"},
      {"junk\n", 1, "unexpected"},
      {deep.c_str(), 1, "deep"},
      {long_name.c_str(), 1, "too long"},
      {big_hex.c_str(), 2, "too long"},
  };
  for (const BadText& bad : cases) {
    SCOPED_TRACE(std::string(bad.text).substr(0, 60));
    const auto result = parse_hive(bad.text);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error_line, bad.line);
    EXPECT_NE(result.error.find(bad.error_part), std::string::npos) << result.error;
  }
}

TEST(HiveText, AcceptsLimitsExactly) {
  std::string deep = "[k";
  for (size_t i = 1; i < ts::reg::kMaxKeyDepth; ++i) deep += "\\k";
  EXPECT_TRUE(parse_hive(deep + "]\n").ok());
  EXPECT_TRUE(parse_hive("[" + std::string(ts::reg::kMaxKeyNameLength, 'n') + "]\n").ok());
  std::string largest = "[k]\n\"v\"=sz:\"" + std::string(ts::reg::kMaxValueSize - 1, 'a') + "\"\n";
  EXPECT_TRUE(parse_hive(largest).ok());
}

}  // namespace

namespace {

// Every value of `part` is in `whole` under the same key with the same type and bytes.
bool values_unchanged(const KeyTree& part, Id in_part, const KeyTree& whole, Id in_whole) {
  for (const Value& value : part.values(in_part)) {
    const Value* original = whole.find_value(in_whole, value.name);
    if (!original || !(*original == value)) return false;
  }
  for (Id sub = part.first_subkey(in_part); sub != KeyTree::kNone; sub = part.next_sibling(sub)) {
    const Id same = whole.find_subkey(in_whole, part.name(sub));
    if (same == KeyTree::kNone || !values_unchanged(part, sub, whole, same)) return false;
  }
  return true;
}

// A hive cut anywhere is refused or reads as a part of the whole: never a changed value.
TEST(HiveText, CutHivesNeverChangeAValue) {
  for (const char* newline : {"\n", "\r\n"}) {
    std::string text = std::string("; hive") + newline + "[Software\\Orvantis]" + newline;
    for (const char* line : {"\"Count\"=dword:00000123", "\"Blob\"=hex:01,02,03,04",
                             "\"Text\"=sz:\"abc\"", "\"List\"=multi:\"a\",\"b\",\"c\"",
                             "\"Odd\"=hex(7):61,00,62", "@=dword:ffffffff"})
      text += std::string(line) + newline;
    text += std::string("[Software\\Orvantis\\Deeper]") + newline + "\"x\"=dword:00000001" + newline;
    const KeyTree whole = parse_ok(text);
    for (size_t cut = 0; cut < text.size(); ++cut) {
      const std::string part = text.substr(0, cut);
      SCOPED_TRACE(part);
      const auto result = parse_hive(part);
      if (result.ok()) {
        EXPECT_TRUE(values_unchanged(result.tree, kRoot, whole, kRoot));
      }
    }
  }
}

TEST(HiveText, LastLineWithoutLineFeed) {
  struct Case {
    const char* text;
    bool ok;
  };
  for (const Case& c : {Case{"[A]\n\"x\"=dword:1", false}, Case{"[A]\n\"x\"=sz:\"a\"\r", false},
                        Case{"[A]", false}, Case{"[A]\n; comment cut sho", true},
                        Case{"[A]\n  \t", true}, Case{"", true}, Case{"[A]\n\"x\"=dword:1\n", true}}) {
    SCOPED_TRACE(c.text);
    const auto result = parse_hive(c.text);
    EXPECT_EQ(result.ok(), c.ok) << result.error;
    if (!c.ok) {
      EXPECT_NE(result.error.find("end of line"), std::string::npos) << result.error;
    }
  }
}

// A written hive ends with its end marker: cut anywhere, at a line end too, it is refused;
// only the marker's own line feed may go missing.
TEST(HiveText, WrittenHivesCutAnywhereAreRefused) {
  KeyTree tree;
  const Id prefs = tree.add_subkey(tree.add_subkey(kRoot, "Software"), "Preferences");
  tree.values(prefs) = {{"Count", REG_DWORD, {0x10, 0, 0, 0}}, {"Text", REG_SZ, bytes(std::string_view("abc\0", 4))}};
  tree.add_subkey(kRoot, "Later");
  for (const bool crlf : {false, true}) {
    std::string text = write_hive(tree, "HKEY_CURRENT_USER");
    if (crlf) {
      std::string converted;
      for (const char c : text) converted += c == '\n' ? std::string("\r\n") : std::string(1, c);
      text = converted;
    }
    EXPECT_TRUE(ts::reg::same_tree(parse_ok(text), tree));
    const size_t marker_end = text.size() - (crlf ? 2 : 1);
    for (size_t cut = 0; cut < text.size(); ++cut) {
      SCOPED_TRACE(text.substr(0, cut));
      const auto result = parse_hive(text.substr(0, cut));
      // An empty file is an empty hive, as it always was.
      EXPECT_EQ(result.ok(), cut == 0 || cut >= marker_end) << result.error;
      if (cut > 0 && cut < marker_end) {
        EXPECT_NE(result.error.find("cut short"), std::string::npos) << result.error;
      }
    }
  }
}

TEST(HiveText, EndMarkerRules) {
  struct Case {
    const char* text;
    const char* error_part;  // null: accepted
    size_t line;
  };
  const Case cases[] = {
      // Older hives and hand-written ones have no end marker and need none.
      {"; Tessary registry hive HKEY_CURRENT_USER, format 1\n\n[A]\n\"x\"=dword:1\n", nullptr, 0},
      {"[A]\n\"x\"=dword:1\n", nullptr, 0},
      {"; Tessary registry hive H, format 1\n[A]\n; end of hive\n[B]\n", nullptr, 0},
      {"; Tessary registry hive H, format 2\n[A]\n; end of hive\n", nullptr, 0},
      {"\xEF\xBB\xBF; Tessary registry hive H, format 2\r\n[A]\r\n; end of hive\r\n", nullptr, 0},
      {"; Tessary registry hive H, format 2\n; end of hive\n", nullptr, 0},
      {"; Tessary registry hive H, format 2\n[A]\n\"x\"=dword:1\n", "no end marker", 3},
      {"; Tessary registry hive H, format 3\n[A]\n", "no end marker", 2},
      {"; Tessary registry hive H, format 2\n[A]\n; end of hive\n[B]\n", "after the end", 4},
      {"; Tessary registry hive H, format 2\n; end of hive\n\n", "after the end", 3},
      {"; Tessary registry hive H, format 2\n[A]\n; end of hive!\n", "no end marker", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = parse_hive(c.text);
    if (c.error_part == nullptr) {
      EXPECT_TRUE(result.ok()) << result.error;
      continue;
    }
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find(c.error_part), std::string::npos) << result.error;
    EXPECT_EQ(result.error_line, c.line);
  }
}

}  // namespace
