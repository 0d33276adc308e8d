// The archive's byte format against values worked out by hand: compressed integers, the
// header table, the state block, object and class references.
#include <gtest/gtest.h>

#include <memory>

#include "archive_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes written(void (*fill)(tsArchive&)) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  fill(ar);
  return bytes_of(*f);
}

TEST(ArchiveFormat, CompressedIntegers) {
  const struct {
    uint32_t value;
    Bytes bytes;
  } cases[] = {
      {0, {0x00}},
      {63, {0x3F}},
      {64, {0x40, 0x40}},
      {300, {0x41, 0x2C}},
      {16383, {0x7F, 0xFF}},
      {16384, {0x80, 0x40, 0x00}},
      {4194303, {0xBF, 0xFF, 0xFF}},
      {4194304, {0xC0, 0x40, 0x00, 0x00}},
      {0x01000000, {0xC1, 0x00, 0x00, 0x00}},
      {1073741823, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
    tsArchive ar(f.get());
    ar << tsCompressedUint32(c.value);
    EXPECT_EQ(bytes_of(*f), c.bytes);
    std::unique_ptr<ItsFile> in(memory_file_with(c.bytes));
    tsArchive reader(in.get());
    uint32_t v = 12345;
    reader >> tsCompressedUint32(&v);
    EXPECT_EQ(v, c.value);
  }
  // A longer form than needed still reads.
  std::unique_ptr<ItsFile> in(memory_file_with({0x80, 0x00, 0x05}));
  tsArchive reader(in.get());
  uint32_t v = 0;
  reader >> tsCompressedUint32(&v);
  EXPECT_EQ(v, 5u);
  // Values above the largest cannot be stored.
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  EXPECT_THROW(ar << tsCompressedUint32(0x40000000u), tsSerialException);
}

TEST(ArchiveFormat, WrittenHeader) {
  const Bytes b = written([](tsArchive& ar) { ar.Write_Header(31100); });
  EXPECT_EQ(std::string(b.begin(), b.end()), ".TSRY 311000000");
  EXPECT_EQ(written([](tsArchive& ar) { ar.Write_Header(30600); }).size(), 15u);
}

TEST(ArchiveFormat, HeaderTable) {
  const struct {
    std::string text;
    bool recognised;
    uint16_t generation;
    std::string tag, version;
    size_t consumed;
  } cases[] = {
      {".TSRY 311000000xy", true, 31100, ".TSRY ", "31100", 15},
      {"\n\r\n.TSRY 30402rest", true, 30402, ".TSRY ", "30402", 14},
      {".TSRY 30600abcdX", true, 30600, ".TSRY ", "30600", 15},
      {".TSDCOMPRESSION..", true, 30402, ".TSDCOMPRESSION", "", 15},
      {".TSDCO123456789", true, 30402, ".TSDCO123456789", "", 15},
      {"710___abc", true, 30601, "710___", "", 6},
      {"711___xxabc", true, 30602, "711___", "", 8},
      {"700___", true, 30501, "700___", "", 6},
      {".PAST xyz", true, 30402, ".PAST ", "", 6},
      {".TSDxyz", true, 30402, ".TSDxy", "", 6},
      {"abcdefgh", false, 0, "abcdef", "", 6},
      {std::string(".TS\0\0\0xyz", 9), false, 0, std::string(".TS\0\0\0", 6), "", 6},
      {std::string(".TSRY 3\0\0\0\0z", 12), true, 3, ".TSRY ", std::string("3\0\0\0\0", 5), 11},
      {".TSRY 99999", true, 65535, ".TSRY ", "99999", 11},  // beyond 16 bits stays too new
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<ItsFile> in(memory_file_with(Bytes(c.text.begin(), c.text.end())));
    tsArchive ar(in.get());
    std::string tag, version;
    if (c.generation == 65535) {
      // 99999 is read, the 4 bytes to skip are missing.
      EXPECT_THROW(ar.Read_Header(&tag, &version), tsSerialException);
      continue;
    }
    EXPECT_EQ(ar.Read_Header(&tag, &version), c.recognised);
    EXPECT_EQ(ar.GetVersion(), c.recognised ? c.generation : 0);
    EXPECT_EQ(tag, c.tag);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(in->Seek(0, ItsFile::current), static_cast<int32_t>(c.consumed));
  }
  std::unique_ptr<ItsFile> in(memory_file_with({'.', 'T', 'S', 'R', 'Y', ' ', '9', '9', '9', '9', '9',
                                                '0', '0', '0', '0'}));
  tsArchive ar(in.get());
  EXPECT_TRUE(ar.Read_Header());
  EXPECT_EQ(ar.GetVersion(), 65535);  // refused by every reader that checks the generation
  std::unique_ptr<ItsFile> short_file(memory_file_with({'\n', '.', 'T'}));
  tsArchive short_ar(short_file.get());
  EXPECT_THROW(short_ar.Read_Header(), tsSerialException);
}

TEST(ArchiveFormat, StateBlockAndFirstObject) {
  tsArchive::reset_static_state();
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar.Write_Header(31100);
  TestLeaf leaf;
  leaf.value = 7;
  ar << static_cast<const tsObject*>(&leaf);
  const Bytes b = bytes_of(*f);
  const uint32_t count = static_cast<uint32_t>(registered_classes() + 1);
  const Bytes state = {0x0C, 0, 0, 0, 1, 0, 0, 0, static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                       0, 0, 0x0A, 0, 0, 0};
  ASSERT_GT(b.size(), 31u + 3);
  EXPECT_EQ(Bytes(b.begin() + 15, b.begin() + 31), state);
  EXPECT_EQ(tsArchive::m_StaticState.classCount, count);
  // Index 2, NewTag, three undescribed classes: TestLeaf, TestNode, tsObject.
  EXPECT_EQ(b[31], 2);
  EXPECT_EQ(b[32], 0);
  EXPECT_EQ(Bytes(b.begin() + 33, b.begin() + 37), Bytes({3, 0, 0, 0}));
  EXPECT_EQ(b[37], 8);  // the length of "TestLeaf"
  EXPECT_EQ(std::string(b.begin() + 38, b.begin() + 46), "TestLeaf");
  // schema 0, reserved 0, the class index
  EXPECT_EQ(Bytes(b.begin() + 46, b.begin() + 52), Bytes({0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(b[52], static_cast<uint8_t>(TestLeaf::tsclassTestLeaf.m_nIndex));
  EXPECT_GE(TestLeaf::tsclassTestLeaf.m_nIndex, 2);
}

TEST(ArchiveFormat, BackReferencesAndNull) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestLeaf leaf;
  ar << static_cast<const tsObject*>(&leaf);
  const uint32_t after_first = static_cast<uint32_t>(bytes_of(*f).size());
  ar << static_cast<const tsObject*>(&leaf);
  ar << static_cast<const tsObject*>(nullptr);
  const Bytes b = bytes_of(*f);
  ASSERT_EQ(b.size(), after_first + 2);
  EXPECT_EQ(b[after_first], 2);  // only the index
  EXPECT_EQ(b[after_first + 1], 0);

  // After UnMapObject the same pointer is stored as a new object.
  ar.UnMapObject(&leaf);
  ar << static_cast<const tsObject*>(&leaf);
  const Bytes again = bytes_of(*f);
  EXPECT_EQ(again[after_first + 2], 3);
  EXPECT_GT(again.size(), after_first + 4);
}

TEST(ArchiveFormat, SiblingDescribesOnlyMissingClasses) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestLeaf leaf;
  TestSibling sibling;
  ar << static_cast<const tsObject*>(&leaf);
  const size_t at = bytes_of(*f).size();
  ar << static_cast<const tsObject*>(&sibling);
  const Bytes b = bytes_of(*f);
  EXPECT_EQ(b[at], 3);      // index
  EXPECT_EQ(b[at + 1], 0);  // NewTag
  EXPECT_EQ(Bytes(b.begin() + at + 2, b.begin() + at + 6), Bytes({1, 0, 0, 0}));
  EXPECT_EQ(std::string(b.begin() + at + 7, b.begin() + at + 18), "TestSibling");
  // A third object of a described class: index and the class's index only.
  TestLeaf second;
  const size_t before = b.size();
  ar << static_cast<const tsObject*>(&second);
  const Bytes c = bytes_of(*f);
  EXPECT_EQ(c[before], 4);
  const Bytes class_index = compressed_bytes(TestLeaf::tsclassTestLeaf.m_nIndex);
  EXPECT_EQ(Bytes(c.begin() + before + 1, c.begin() + before + 1 + class_index.size()), class_index);
}

TEST(ArchiveFormat, ReferenceForm) {
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  TestNode node;
  ar << static_cast<const tsObject&>(node);
  const Bytes b = bytes_of(*f);
  EXPECT_EQ(b[16], 1);  // after the state block: UniqueTag
  EXPECT_EQ(b[17], 0);  // NewTag
}

TEST(ArchiveFormat, PrimitivesStringsAndFlags) {
  const Bytes b = written([](tsArchive& ar) {
    ar << uint32_t{0x01020304} << int32_t{-2} << uint16_t{0x0506} << int16_t{-3} << 'A'
       << uint8_t{0xFE} << 1.5f << 2.0;
    ar.Write_String("hi");
    ar.Write_NZString("abcdef", 4);
    ar.Write_Bits(1, 0, 5, 0, 0, 0, 0, 1);
    ar.Write_Bits(0);
  });
  const Bytes expected = {4, 3, 2, 1, 0xFE, 0xFF, 0xFF, 0xFF, 6, 5, 0xFD, 0xFF, 'A', 0xFE,
                          0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0x40, 2, 'h', 'i',
                          4, 'a', 'b', 'c', 'd', 0x85, 0x00};
  EXPECT_EQ(b, expected);
}

}  // namespace
