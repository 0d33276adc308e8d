// The stored forms: scrambling, the script item's record in both versions, the control's
// state and whole user-component files, each read back and refused when damaged.
#include <gtest/gtest.h>

#include <string>

#include "lwfc/hex_text.h"
#include "tsmfile/archive.h"
#include "tsscript/scramble.h"
#include "tsscript/script_record.h"

namespace {

using tsscript::ScriptItemRecord;
using tsscript::UserComponentFile;

TEST(Scramble, TwiceWithTheSameKeyLengthRestoresTheTextAndKeepsItsLength) {
  for (const std::string& text : {std::string(), std::string("x"), std::string("function f() { return 1; }"),
                                 std::string(1000, 'a'), std::string("\0\xff\x01", 3)}) {
    for (size_t n : {1u, 3u, 8u, 40u}) {
      std::string s = text;
      tsscript::ScrambleString(s, n);
      EXPECT_EQ(s.size(), text.size());
      if (text.size() > 4) EXPECT_NE(s, text);
      tsscript::ScrambleString(s, n);
      EXPECT_EQ(s, text);
    }
  }
  // Key lengths past the cap scramble alike; shorter ones differ.
  std::string a = "secret script", b = a, c = a;
  tsscript::ScrambleString(a, tsscript::kScrambleKeyCap);
  tsscript::ScrambleString(b, tsscript::kScrambleKeyCap + 5);
  tsscript::ScrambleString(c, 2);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ScriptItemRecordForm, VersionTwoRoundTripsAndVersionOneLeavesTheLaterFieldsEmpty) {
  ScriptItemRecord r;
  r.name = "Obj";
  r.script = "function ObjEvent_Exec(i, o) {}";
  r.password = "pw";
  r.scrambled = 1;
  tsmfile::ArchiveWriter w;
  r.write(w);
  EXPECT_EQ(r.script_length, static_cast<int32_t>(r.script.size()));
  ScriptItemRecord back;
  tsmfile::ArchiveReader in(w.data().data(), w.data().size());
  ASSERT_TRUE(back.read(in));
  EXPECT_EQ(in.remaining(), 0u);
  EXPECT_EQ(back.name, "Obj");
  EXPECT_EQ(back.script, r.script);
  EXPECT_EQ(back.password, "pw");
  EXPECT_EQ(back.scrambled, 1);
  EXPECT_EQ(back.script_length, r.script_length);

  tsmfile::ArchiveWriter v1;
  v1.i32(1);
  v1.string("Old");
  v1.string("x = 1;");
  ScriptItemRecord old = back;  // a used item: loading clears the later fields
  tsmfile::ArchiveReader in1(v1.data().data(), v1.data().size());
  ASSERT_TRUE(old.read(in1));
  EXPECT_EQ(old.name, "Old");
  EXPECT_EQ(old.password, "");
  EXPECT_EQ(old.scrambled, 0);
  EXPECT_EQ(old.script_length, 0);

  // Every shortened record is refused and leaves the item as it was.
  for (size_t n = 0; n < w.data().size(); ++n) {
    ScriptItemRecord target = old;
    tsmfile::ArchiveReader cut(w.data().data(), n);
    EXPECT_FALSE(target.read(cut)) << n;
    EXPECT_EQ(target.name, "Old");
  }
}

TEST(CountedStrings, LengthsPickTheirForm) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  const Case cases[] = {{0, {0}}, {254, {254}}, {255, {0xFF, 0xFF, 0}}, {65533, {0xFF, 0xFD, 0xFF}},
                        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}}};
  for (const Case& c : cases) {
    tsmfile::ArchiveWriter w;
    w.string(std::string(c.length, 'n'));
    ASSERT_EQ(w.data().size(), c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<uint8_t>(w.data().begin(), w.data().begin() + static_cast<long>(c.prefix.size())), c.prefix)
        << c.length;
    std::string back;
    tsmfile::ArchiveReader r(w.data().data(), w.data().size());
    ASSERT_TRUE(r.string(back));
    EXPECT_EQ(back.size(), c.length);
  }
}

TEST(UserComponentFileForm, RoundTripsAndRefusesDamagedFiles) {
  UserComponentFile f;
  f.head.name = std::string(300, 'N');  // the long string form in the head
  f.head.clsid = ts::make_guid("12345678-9ABC-DEF0-1122-334455667788");
  f.head.third = ts::make_guid("F414C260-6AC0-11CF-B6D1-00AA00BBBB58");
  f.head.first_integer = 2;
  f.head.second_integer = 3;
  f.head.set_extent(2540, -5);
  f.item.name = "ScriptObj";
  f.item.script = "s";
  f.state = {1, 2, 3};
  f.image = {9, 8};
  const std::vector<uint8_t> bytes = f.save();
  UserComponentFile back;
  std::string why;
  ASSERT_TRUE(back.load(bytes, why)) << why;
  EXPECT_EQ(back.head.name, f.head.name);
  EXPECT_EQ(back.head.clsid, f.head.clsid);
  EXPECT_EQ(back.head.third, f.head.third);
  EXPECT_EQ(back.head.extent_width(), 2540);
  EXPECT_EQ(back.head.extent_height(), -5);
  EXPECT_EQ(back.item.script, "s");
  EXPECT_EQ(back.state, f.state);
  EXPECT_EQ(back.image, f.image);

  // A shortened file, another tag and an image size past the end.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(back.load(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(n)), why)) << n;
  std::vector<uint8_t> tag = bytes;
  tag[1] = 'X';
  EXPECT_FALSE(back.load(tag, why));
  EXPECT_EQ(why, "not a user-component file");
  std::vector<uint8_t> big = bytes;
  big[big.size() - 2 - 8] = 0x7F;  // the image size's low byte
  EXPECT_FALSE(back.load(big, why));
  // The image size's high half is not read.
  std::vector<uint8_t> high = bytes;
  high[high.size() - 2 - 1] = 0x55;
  EXPECT_TRUE(back.load(high, why)) << why;
}

TEST(ScriptControlStateForm, RoundTripsThroughHexAndRefusesDamage) {
  tsscript::ScriptControlState s;
  s.engine = ts::make_guid("F414C260-6AC0-11CF-B6D1-00AA00BBBB58");
  s.item.name = "Obj";
  s.item.script = "x";
  const std::string hex = hex_text(s.save(), HexDigits::lower);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(bytes_of_hex_text(hex, bytes));
  tsscript::ScriptControlState back;
  ASSERT_TRUE(back.load(bytes));
  EXPECT_EQ(back.engine, s.engine);
  EXPECT_EQ(back.item.script, "x");
  EXPECT_FALSE(bytes_of_hex_text(hex + "0", bytes));
  EXPECT_FALSE(bytes_of_hex_text("zz", bytes));
  bytes.push_back(0);  // trailing bytes
  EXPECT_FALSE(back.load(bytes));
}

}  // namespace
