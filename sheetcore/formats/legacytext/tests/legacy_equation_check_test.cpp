// The check made as a text body is read: a body of the version this program writes holds only
// equations its saves write back as themselves; a body of another version, written by other
// programs, is refused only for a tree no generation keeps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "legacy_fixture.h"
#include "legacytext/legacy_equation_check.h"
#include "legacytext/legacy_lines.h"
#include "legacytext/legacy_region_kinds.h"
#include "sheetcore/serial_faults.h"
#include "sheetmath/eq_region.h"
#include "treeserial/tree_serial.h"

namespace {

namespace fs = std::filesystem;

// The worksheet's own equations (not the fixture's one-line stand-in).
class LegacyEquationCheck : public LegacyTest {
 protected:
  void SetUp() override {
    LegacyTest::SetUp();
    reset_legacy_equation_form();
  }
  LegacyReadResult read_fresh(const std::string& body) {
    doc = std::make_unique<docDocument>(false, &framework);
    reset_legacy_body_version();
    return read(body);
  }
  static std::string file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

// One equation in a body of the version.
std::string body_of(const std::string& version, const std::string& equation) {
  return ".TSRY " + version + " 1 90 1 0\r\n.EQN 3 0 1 0 0 0\r\n" + equation + "\r\n";
}

// A range sum whose first operand lost its comma: it reads into a tree that the writer writes
// as another one.
const char kNotWrittenBack[] =
    "(({0}1,{0}3&{0:n}NAME,({0:n}NAME*{0:m}NAME+{0}1*{0:s}NAME)){64}\x1b)={0}?_n_u_l_l_\x11";

TEST_F(LegacyEquationCheck, OnlyTheWritersOwnVersionMustWriteBackAsItself) {
  const std::string own = std::to_string(kLegacyWriteVersion);
  struct Case {
    std::string version;
    const char* equation;
    int32_t damage;  // 0: read
  };
  const Case cases[] = {
      {own, kNotWrittenBack, LEGACY_TEXT_NOT_KEPT},
      {"303000000", kNotWrittenBack, 0},
      {"30402", kNotWrittenBack, 0},
      // A name no binary generation holds is refused from any version.
      {own, "{0:a\x01" "b}NAME:{0}1\x11", NAME_CONTROL_BYTE},
      {"303000000", "{0:a\x01" "b}NAME:{0}1\x11", NAME_CONTROL_BYTE},
      // What writes back as itself is read from any version.
      {own, "{0:a}NAME+{0:b}NAME\x11", 0},
      {"303000000", "{0:a}NAME+{0:b}NAME\x11", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version + " " + c.equation);
    const LegacyReadResult r = read_fresh(body_of(c.version, c.equation));
    EXPECT_EQ(r.damaged, c.damage != 0);
    EXPECT_EQ(r.damage, c.damage);
    if (c.damage != 0) {
      EXPECT_TRUE(regions().empty());
      continue;
    }
    EXPECT_EQ(r.code, 0) << r.stopped_at;
    ASSERT_EQ(regions().size(), 1u);
    eqRegion* eq = regions()[0]->castToEq();
    ASSERT_NE(eq, nullptr);
    // A tree the binary generations keep; one the text cannot hold goes as a picture when
    // saved in the text generation.
    EXPECT_EQ(legacy_tree_fault(eq->get_eqn()), 0);
    EXPECT_EQ(can_write_as_60(*eq), legacy_text_fault(*doc, *eq) == 0);
  }
}

// The seeds of the legacy readers' corpora (bodies after their header, equation bodies in a
// body of each version) are refused for their equations only where they were made to be.
TEST_F(LegacyEquationCheck, NoSeedOfTheLegacyReadersIsRefusedButThoseMadeToBe) {
  // legacy_body: the first byte chooses the header (odd: compressed), the rest follows it.
  const std::set<std::string> refused_bodies = {
      "text_generation_name_control_byte",  // made with a control byte in a name
      "fixture_regions",  // an old version's equation that runs on into the lines after it
      // Bodies of this program's version with a picture or old graph whose data does not read.
      "equation_old_graph",
      "equation_picture_cut",
  };
  // Equations with a picture or old graph whose data does not read: refused in a body of this
  // program's version, which never writes one, opened (with the picture in error) from others.
  const std::set<std::string> unread_pictures = {"kind_codes", "mixed_kind_codes", "picture_error_with_definition",
                                                 "old_graph_with_object"};
  int bodies = 0;
  for (const auto& entry : fs::directory_iterator(TS_FUZZ_CORPUS "/legacy_body")) {
    const std::string name = entry.path().filename().string();
    const std::string bytes = file_bytes(entry.path());
    if (bytes.empty() || (bytes[0] & 1) != 0) continue;
    ++bodies;
    SCOPED_TRACE(name);
    const LegacyReadResult r = read_fresh(".TSRY " + bytes.substr(1));
    const bool by_check = r.damaged && r.damage != TREE_MALFORMED;
    EXPECT_EQ(by_check, refused_bodies.count(name) != 0) << r.damage;
    if (name.rfind("equation_", 0) == 0 && refused_bodies.count(name) != 0)
      EXPECT_EQ(r.damage, LEGACY_PICTURE_UNREADABLE);
  }
  EXPECT_GE(bodies, 20);
  int equations = 0;
  for (const auto& entry : fs::directory_iterator(TS_FUZZ_CORPUS "/legacy_equation")) {
    const std::string equation = file_bytes(entry.path());
    for (const std::string& version : {std::to_string(kLegacyWriteVersion), std::string("303000000"),
                                      std::string("30402")}) {
      ++equations;
      SCOPED_TRACE(entry.path().filename().string() + " in " + version);
      const LegacyReadResult r = read_fresh(".TSRY " + version + " 1 90 1 0\r\n.EQN 3 0 1 0 0 0\r\n" + equation);
      const bool unread = unread_pictures.count(entry.path().filename().string()) != 0;
      if (unread && version == std::to_string(kLegacyWriteVersion))
        EXPECT_EQ(r.damage, LEGACY_PICTURE_UNREADABLE);
      else
        EXPECT_FALSE(r.damaged && r.damage != TREE_MALFORMED) << r.damage;
    }
  }
  EXPECT_GE(equations, 90);
}

}  // namespace
