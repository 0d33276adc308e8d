// Damaged and hostile worksheets: every change of a small worksheet opens with the same answers,
// is refused with a message naming the file, or changes a field into another value it may hold;
// seeded mutations open or are refused within the bounds of pages and boxes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "locators/locator.h"
#include "open_probe.h"
#include "platform/windows_path.h"
#include "script.h"
#include "sheet_fixture.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/region.h"
#include "sheetcore/wrapped_files.h"
#include "tsrysheet/script_sheet.h"

namespace tsrysheet::testing {
namespace {

using Bytes = std::vector<uint8_t>;

// Two definitions and two evaluations; the constant 1000 is the number text the flips meet.
constexpr const char* kScript = "(-DEFINE a 1000)\n(-DEFINE b (-mult a 2))\n(-EVAL b)\n(-EVAL (-plus a 0.5))\n";

std::string folder() {
  static const std::string made = [] {
    std::string f = ::testing::TempDir() + "damaged_sheets_" + std::to_string(getpid());
    ::mkdir(f.c_str(), 0700);
    return f;
  }();
  return made;
}

Bytes read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The first place of `needle` at or after `from`.
size_t find_bytes(const Bytes& haystack, const Bytes& needle, size_t from = 0) {
  const auto at = std::search(haystack.begin() + static_cast<long>(from), haystack.end(), needle.begin(), needle.end());
  return at == haystack.end() ? std::string::npos : static_cast<size_t>(at - haystack.begin());
}

Bytes le32(int32_t v) {
  Bytes b(4);
  std::memcpy(b.data(), &v, 4);
  return b;
}

class DamagedSheets : public SheetTest {
 protected:
  // The script's worksheet saved in the generation; the first region's box is remembered.
  Bytes fixture(uint16_t generation) {
    build_sheet(*doc, tsrycalc::read_script(doc->allocator(), kScript));
    box = doc->first_region()->getBox();
    const std::string path = folder() + "/fixture_" + std::to_string(generation) + ".tsd";
    {
      const Locator where(ts::posix_to_windows_path(path));
      std::unique_ptr<tsSafeSaveFile> file(ItsFile::NewPathFileForWrite(path.c_str()));
      doc->write(*file, &where, generation);
      file->Commit();
    }
    // Without its checksum record the file is read unchecked, as older programs' files are:
    // the readers themselves meet each change.
    Bytes bytes = read_bytes(path);
    const Bytes magic = {'T', 's', 'r', 'y', 'C', 'h', 'k', 1};
    if (bytes.size() >= 44 && std::equal(magic.begin(), magic.end(), bytes.end() - 44)) bytes.resize(bytes.size() - 44);
    return bytes;
  }

  // Opens through one document for all opens of the test, with an engine when calculating.
  OpenOutcome open_bytes(const Bytes& bytes, bool calculate) {
    path = folder() + "/probe.tsd";
    write_bytes(path, bytes);
    std::unique_ptr<SheetProbe>& probe = calculate ? calculating : quiet;
    if (probe == nullptr) probe = std::make_unique<SheetProbe>(calculate);
    return probe->open(path);
  }

  void TearDown() override {
    quiet.reset();
    calculating.reset();
    SheetTest::TearDown();
  }

  shpBox box;
  std::string path;
  std::unique_ptr<SheetProbe> quiet, calculating;
};

// The fields of a region's box, stored as 32-bit little-endian numbers: a value outside the
// worksheet's coordinate space (one flipped high bit is enough) is refused, naming the file,
// the field and the byte after the rectangle.
TEST_F(DamagedSheets, BoxesOutsideTheCoordinateSpaceAreRefused) {
  const Bytes good = fixture(31000);
  const Bytes stored = [&] {
    Bytes b;
    for (int32_t v : {box.left(), box.top(), box.right(), box.bottom()}) {
      const Bytes f = le32(v);
      b.insert(b.end(), f.begin(), f.end());
    }
    return b;
  }();
  const size_t at = find_bytes(good, stored);
  ASSERT_NE(at, std::string::npos) << "the first region's box is not in the file";
  struct Case {
    const char* name;
    size_t field;  // 0 left, 1 top, 2 right, 3 bottom
    int32_t value;
  } cases[] = {
      {"high byte of the left edge 0x00 -> 0x80", 0, static_cast<int32_t>(static_cast<uint32_t>(box.left()) | 0x80000000u)},
      {"left at the lowest int", 0, INT32_MIN},
      {"right at the highest int", 2, INT32_MAX},
      {"bottom one past the limit", 3, kCoordinateLimit + 1},
      {"top far below", 1, 1 << 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bad = good;
    const Bytes v = le32(c.value);
    std::copy(v.begin(), v.end(), bad.begin() + static_cast<long>(at + 4 * c.field));
    const OpenOutcome o = open_bytes(bad, false);
    EXPECT_FALSE(o.opened);
    ASSERT_FALSE(o.messages.empty());
    const std::string& m = o.messages.back();
    EXPECT_NE(m.find(path), std::string::npos) << m;
    EXPECT_NE(m.find("a box outside the worksheet"), std::string::npos) << m;
    EXPECT_NE(m.find("before byte " + std::to_string(at + 16)), std::string::npos) << m;
  }
  // The limit itself is inside.
  Bytes edge = good;
  const Bytes v = le32(kCoordinateLimit);
  std::copy(v.begin(), v.end(), edge.begin() + static_cast<long>(at + 8));
  EXPECT_TRUE(open_bytes(edge, false).opened);
}

// A number text that is no number is a damaged file, whatever byte makes it so.
TEST_F(DamagedSheets, NumberTextThatIsNoNumberIsRefused) {
  const Bytes good = fixture(31000);
  // The constant, past the header (whose generation digits hold "1000" too).
  const Bytes text{'1', '0', '0', '0'};
  const size_t at = find_bytes(good, text, 16);
  ASSERT_NE(at, std::string::npos);
  for (const uint8_t b : {uint8_t{0xCC}, uint8_t{' '}, uint8_t{'('}, uint8_t{0x01}, uint8_t{0xFF}}) {
    SCOPED_TRACE(static_cast<int>(b));
    Bytes bad = good;
    bad[at + 3] = b;
    const OpenOutcome o = open_bytes(bad, false);
    EXPECT_FALSE(o.opened);
    ASSERT_FALSE(o.messages.empty());
    EXPECT_NE(o.messages.back().find(path), std::string::npos) << o.messages.back();
    EXPECT_NE(o.messages.back().find("byte"), std::string::npos) << o.messages.back();
  }
  // Another digit is another valid value of the field: 1007 opens and answers accordingly.
  Bytes other = good;
  other[at + 3] = '7';
  const OpenOutcome o = open_bytes(other, true);
  ASSERT_TRUE(o.opened);
  const Lines lines = parse_lines(o.lines);
  EXPECT_EQ(lines.at(3), "2014");
  EXPECT_EQ(lines.at(4), "1007.5");
}

// Every byte of the worksheet changed (xor 0x01: a digit or letter into its neighbour; xor
// 0x80: into a byte past ASCII), one at a time: opens
// with the same answers, or is refused with a message naming the file, or changes a field into
// another value it may hold, which the test counts apart. No answer names a constant or a name
// the file cannot hold.
TEST_F(DamagedSheets, EveryByteChangeOpensTheSameIsRefusedOrChangesAValidField) {
  const Bytes good = fixture(31000);
  const OpenOutcome original = open_bytes(good, true);
  ASSERT_TRUE(original.opened);
  ASSERT_EQ(parse_lines(original.lines).size(), 2u) << original.lines;
  int same = 0, refused = 0, changed = 0;
  std::vector<std::string> changes;
  for (size_t i = 0; i < good.size(); ++i) {
    for (const uint8_t mask : {uint8_t{0x01}, uint8_t{0x80}}) {
      Bytes bad = good;
      bad[i] ^= mask;
      const OpenOutcome o = open_bytes(bad, true);
      const std::string where = "byte " + std::to_string(i) + " xor " + std::to_string(mask);
      ASSERT_EQ(broken_bounds(o), "") << where;
      if (!o.opened) {
        ++refused;
        EXPECT_NE(o.messages.back().find(path), std::string::npos) << where << ": " << o.messages.back();
        continue;
      }
      if (o.lines == original.lines) {
        ++same;
        continue;
      }
      ++changed;
      EXPECT_EQ(o.lines.find("error in constant"), std::string::npos) << where << ":\n" << o.lines;
      EXPECT_EQ(o.lines.find("error in identifier"), std::string::npos) << where << ":\n" << o.lines;
      if (changes.size() < 12) changes.push_back(where + ": " + o.lines);
    }
  }
  std::string listed;
  for (const std::string& c : changes) listed += c;
  RecordProperty("changed_fields", listed);
  std::cout << good.size() << " bytes, " << same << " same, " << refused << " refused, " << changed
            << " changed a field; the first of them:\n"
            << listed;
  EXPECT_GT(refused, 0);
}

// Seeded mutations of saved worksheets (bit flips, truncations, splices, insertions), in three
// generations: each opens or is refused with a message, and what opens keeps every box in the
// coordinate space and its pages within the page bound.
TEST_F(DamagedSheets, SeededMutationsOpenOrAreRefusedWithinBounds) {
  std::vector<Bytes> fixtures;
  for (const uint16_t generation : {uint16_t{30600}, uint16_t{31000}, uint16_t{31100}}) {
    fixtures.push_back(fixture(generation));
    doc->delete_regions();
  }
  std::mt19937 rng(20261215);
  const auto below = [&](size_t n) { return n == 0 ? size_t{0} : static_cast<size_t>(rng() % n); };
  int opened = 0;
  for (int k = 0; k < 300; ++k) {
    const Bytes& source = fixtures[static_cast<size_t>(k) % fixtures.size()];
    Bytes m = source;
    switch (k % 4) {
      case 0:  // bit flips
        for (int n = 1 + static_cast<int>(below(3)); n > 0; --n) m[below(m.size())] ^= static_cast<uint8_t>(1u << below(8));
        break;
      case 1:  // truncation
        m.resize(below(m.size()));
        break;
      case 2: {  // a splice of another fixture's tail
        const Bytes& other = fixtures[below(fixtures.size())];
        const size_t from = below(other.size());
        m.resize(below(m.size()));
        m.insert(m.end(), other.begin() + static_cast<long>(from), other.end());
        break;
      }
      default: {  // an insertion of random bytes
        Bytes extra(1 + below(16));
        for (uint8_t& b : extra) b = static_cast<uint8_t>(rng());
        m.insert(m.begin() + static_cast<long>(below(m.size())), extra.begin(), extra.end());
        break;
      }
    }
    const OpenOutcome o = open_bytes(m, false);
    EXPECT_EQ(broken_bounds(o), "") << "mutation " << k;
    if (o.opened) ++opened;
  }
  std::cout << opened << " of 300 mutations opened\n";
}

}  // namespace
}  // namespace tsrysheet::testing
