// Hostile archives end in tsSerialException: stored lengths that do not fit, sizes beyond
// what a file can hold, class indexes outside the table, and nesting without end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "archive_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

int32_t code_of(const Bytes& bytes, void (*read)(tsArchive&)) {
  std::unique_ptr<ItsFile> f(memory_file_with(bytes));
  tsArchive ar(f.get());
  try {
    read(ar);
  } catch (const tsSerialException& e) {
    return e.code();
  }
  return 0;
}

Bytes state_block(uint32_t size, uint32_t count, uint32_t record) {
  Bytes b(16);
  const uint32_t words[4] = {size, 1, count, record};
  std::memcpy(b.data(), words, 16);
  return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

void read_node(tsArchive& ar) {
  TestNode* node = nullptr;
  ar >> node;
  delete node;
}

TEST(ArchiveFaults, StringLongerThanTheBufferWritesNothing) {
  // Length 10 into a buffer of 8: nothing past the buffer, not even into it.
  std::unique_ptr<ItsFile> f(memory_file_with({10, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'}));
  tsArchive ar(f.get());
  char guarded[12];
  std::memset(guarded, '#', sizeof guarded);
  try {
    ar.Read_String(guarded, 8);
    ADD_FAILURE();
  } catch (const tsSerialException& e) {
    EXPECT_EQ(e.code(), tsSerialException::SHORT_READ);
  }
  for (char c : guarded) EXPECT_EQ(c, '#');

  const struct {
    Bytes bytes;
    uint32_t size;
    bool fits;
    bool terminated;
  } cases[] = {
      {{7, 'a', 'b', 'c', 'd', 'e', 'f', 'g'}, 8, true, true},
      {{8, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}, 8, false, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<ItsFile> g(memory_file_with(c.bytes));
    tsArchive a(g.get());
    char buf[12];
    std::memset(buf, '#', sizeof buf);
    if (c.fits) {
      a.Read_String(buf, c.size);
      EXPECT_STREQ(buf, "abcdefg");
    } else {
      EXPECT_THROW(a.Read_String(buf, c.size), tsSerialException);
      EXPECT_EQ(buf[0], '#');
    }
  }
  // NZString: L equal to the size fills the field without a terminator; one more throws.
  std::unique_ptr<ItsFile> g(memory_file_with({4, 'w', 'x', 'y', 'z', 5, 'a', 'b', 'c', 'd', 'e'}));
  tsArchive a(g.get());
  char field[6];
  std::memset(field, '#', sizeof field);
  a.Read_NZString(field, 4);
  EXPECT_EQ(std::string(field, 6), "wxyz##");
  EXPECT_THROW(a.Read_NZString(field, 4), tsSerialException);
  EXPECT_EQ(std::string(field, 6), "wxyz##");
}

TEST(ArchiveFaults, HostileSizes) {
  const Bytes good_state = state_block(12, 100, 10);
  // A class name of 256 characters.
  Bytes long_name = good_state + Bytes{2, 0, 1, 0, 0, 0, 0x41, 0x00};
  long_name.insert(long_name.end(), 256, 'A');
  long_name = long_name + Bytes{0, 0, 0, 0, 0, 0, 5, 0, 0, 0};
  const struct {
    const char* what;
    Bytes bytes;
    int32_t code;
  } cases[] = {
      {"state size", state_block(0x7FFFFFFF, 10, 10), tsSerialException::SHORT_READ},
      {"class count", state_block(12, 0xFFFFFFFF, 10) + Bytes{0}, tsSerialException::SHORT_READ},
      {"class record size", state_block(12, 10, 0x80000000), tsSerialException::SHORT_READ},
      {"record count", good_state + Bytes{2, 0, 0xFF, 0xFF, 0xFF, 0xFF}, tsSerialException::SHORT_READ},
      {"class name", long_name, tsSerialException::SHORT_READ},
      {"class index", good_state + Bytes{2, 0, 1, 0, 0, 0, 8, 'T', 'e', 's', 't', 'N', 'o', 'd', 'e',
                                         0, 0, 0, 0, 0, 0, 0xE8, 0x03, 0, 0},
       tsSerialException::BAD_CLASS_INDEX},
      {"future block", good_state + Bytes{2, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2},
       tsSerialException::SHORT_READ},
      {"string", Bytes{0xFF, 0xFF, 0xFF, 0xFE, 'a'}, tsSerialException::SHORT_READ},
      {"truncated state", Bytes{12, 0, 0}, tsSerialException::SHORT_READ},
      {"undescribed class", good_state + Bytes{2, 5}, tsSerialException::WRONG_REFERENCE},
      {"class beyond table", good_state + Bytes{2, 0x7F, 0xFF}, tsSerialException::WRONG_REFERENCE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "string") {
      EXPECT_EQ(code_of(c.bytes, [](tsArchive& ar) { ar.Read_String(); }), c.code);
    } else {
      EXPECT_EQ(code_of(c.bytes, read_node), c.code);
    }
  }
}

TEST(ArchiveFaults, EndlessNestingIsRefused) {
  // Every node holds one child, which is a new node, 100,000 times.
  TestNode probe;
  std::unique_ptr<ItsFile> f(ItsFile::NewMemoryFile());
  tsArchive ar(f.get());
  ar << static_cast<const tsObject*>(&probe);
  const Bytes one = bytes_of(*f);
  // state, index 2, NewTag, records ..., value, name, child count, [child], ref
  const size_t body = one.size() - 2;  // without the empty child count and the null reference
  Bytes b(one.begin(), one.begin() + static_cast<long>(body));
  const Bytes class_index = compressed_bytes(TestNode::tsclassTestNode.m_nIndex);
  b.push_back(1);  // one child
  for (uint32_t k = 3; k < 100000; ++k) {
    // index k, the class's index, value 0, empty name, one child
    const Bytes index = compressed_bytes(k);
    b.insert(b.end(), index.begin(), index.end());
    b.insert(b.end(), class_index.begin(), class_index.end());
    b.insert(b.end(), {0, 0, 0, 0, 0, 1});
  }
  EXPECT_EQ(code_of(b, read_node), tsSerialException::SHORT_READ);
}

}  // namespace
