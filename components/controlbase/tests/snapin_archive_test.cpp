// The typed archive: forms of values, texts cut to a buffer, and shared objects written once.
#include "controlbase/snapin_archive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SnapinArchive, ValuesRoundTripInTheirForms) {
  SnapinStream out;
  CSnapinArchive w(out);
  w.Write(uint16_t{7});
  w.Write(int32_t{-3});
  w.Write(2.5);
  w.Write(SnapinRect{1, 2, 3, 4});
  w.Write(std::string());
  w.Write(std::string("abcdefghij"));
  EXPECT_EQ(out.bytes().size(), 2u + 4 + 8 + 16 + 4 + 14);
  SnapinStream in(out.bytes());
  CSnapinArchive r(in);
  uint16_t a = 0;
  int32_t b = 0;
  double c = 0;
  SnapinRect rect;
  std::string empty = "x";
  char cut[5];
  r.Read(a);
  r.Read(b);
  r.Read(c);
  r.Read(rect);
  r.Read(empty);
  r.Read(cut, sizeof cut);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, -3);
  EXPECT_EQ(c, 2.5);
  EXPECT_EQ(rect.bottom, 4);
  EXPECT_EQ(empty, "");
  EXPECT_STREQ(cut, "abcd");
  EXPECT_THROW(r.Read(b), SnapinArchiveError);  // nothing left
}

TEST(SnapinArchive, SharedObjectsAreWrittenOnce) {
  const int first = 1, second = 2;
  SnapinStream out;
  CSnapinArchive w(out);
  for (const int* p : {&first, &second, &first, static_cast<const int*>(nullptr)}) {
    const void* object = p;
    if (!w.InMap(object)) {
      w.Write(int32_t{*p});
      w.AddMap(p);
    }
  }
  EXPECT_EQ(out.bytes().size(), 3u * 8 + 2 * 4 + 8);  // the repeated reference is 8 bytes only
  SnapinStream in(out.bytes());
  CSnapinArchive r(in);
  std::vector<int32_t> made;
  made.reserve(4);
  std::vector<const void*> read;
  for (int i = 0; i < 4; ++i) {
    const void* object = nullptr;
    if (!r.InMap(object)) {
      int32_t v = 0;
      r.Read(v);
      made.push_back(v);
      object = &made.back();
      r.AddMap(object);
    }
    read.push_back(object);
  }
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(read[0], read[2]);
  EXPECT_NE(read[0], read[1]);
  EXPECT_EQ(read[3], nullptr);
  EXPECT_EQ(*static_cast<const int32_t*>(read[1]), 2);
}

TEST(SnapinArchive, DamagedReferencesAndTexts) {
  SnapinStream bad_tag(std::vector<uint8_t>{1, 0, 0, 0, 9, 9, 9, 9});
  CSnapinArchive r(bad_tag);
  const void* object = nullptr;
  EXPECT_THROW(r.InMap(object), SnapinArchiveError);
  SnapinStream long_text(std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0x7F, 'a'});
  CSnapinArchive t(long_text);
  std::string text;
  EXPECT_THROW(t.Read(text), SnapinArchiveError);
  // A reference to an object never read answers false and leaves the object null.
  SnapinStream unknown(std::vector<uint8_t>{5, 0, 0, 0, 0x70, 0x19, 0x17, 0x04});
  CSnapinArchive u(unknown);
  object = &text;
  EXPECT_FALSE(u.InMap(object));
  EXPECT_EQ(object, nullptr);
}

}  // namespace
