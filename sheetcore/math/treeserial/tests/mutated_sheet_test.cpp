// Damaged worksheets: a node whose kind was changed in the file is refused with a message or
// read into a tree the engine and the cursor can walk; none crashes the program. A seeded run
// of byte mutations opens, saves and reopens each mutant.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/serial_exception.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace {

const char* const kMutantSource[] = {
    "(DEFINE x 2)",
    "(COMPUTE (PLUS x 1) _)",
    "(COMPUTE (TIMES 3 ft) (OVALUE (ODISP _ _) m))",
    "(DEFINE (PAIR g (PARENS - u)) (PROGRAM (PROGRAM (IFTHEN 1 (LTHAN u 0)) (IFTHEN 2 (LTHAN u 10))) (ELSE - 3)))",
    "(COMPUTE (PAIR g (PARENS - 5)) _)",
    "(COMPUTE (INTEGRAL (BIND 0 1) (BIND t (TIMES t t))) _)",
};

class MutatedSheet : public EngineDocTest {
 protected:
  void SetUp() override {
    EngineDocTest::SetUp();
    if (HasFatalFailure()) return;
    int y = 40;
    for (const char* row : kMutantSource) {
      sheet_testing::add_equation(*doc, y, row);
      y += 40;
    }
    doc->Recalculate();
  }

  std::string saved(uint16_t generation) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    doc->write(*file, nullptr, generation);
    file->Rewind();
    std::string bytes(file->Length(), '\0');
    bytes.resize(file->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), ""));
    return bytes;
  }

  // Reads the bytes into the worksheet, calculates it and walks every equation with the
  // cursor as the window does; false when the file is refused.
  bool open(const std::string& bytes) {
    std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
    if (!bytes.empty()) file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
    file->Rewind();
    doc->delete_regions();
    try {
      doc->read(*file, nullptr);
    } catch (...) {
      return false;
    }
    doc->Recalculate();
    for (eqRegion* eq : sheet_testing::equations(*doc)) eq->cursor_stream().rebuild(eq->get_eqn(), eq->getCurrentNode());
    return true;
  }

  eqRegion* equation(size_t i) { return sheet_testing::equations(*doc).at(i); }
};

// The kind of one node changed in memory and the worksheet written as it is: what a changed
// kind byte in the file reads as.
TEST_F(MutatedSheet, ANodeOfAnotherKindIsRefusedOrWalkedSafely) {
  struct Case {
    size_t equation;
    const char* node;  // a node's text, or a kind keyword's first node
    uint32_t word;
    bool refused;
  } cases[] = {
      // The unit placeholder as a subscript without operands.
      {2, "m", nw::SUBSCRIPT, true},
      {2, "m", nw::PLUS, true},
      {1, "x", nw::DIVIDE, true},
      // The result nodes as a local assignment.
      {2, "OVALUE", nw::LOCAL_ASSIGN, false},
      {2, "ODISP", nw::LOCAL_ASSIGN, false},
      {1, "COMPUTE", nw::LOCAL_ASSIGN, false},
  };
  const std::string original = saved(31100);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.node) + " as " + std::to_string(c.word));
    ASSERT_TRUE(open(original));
    tree* n = tree_text::find_text(equation(c.equation)->get_eqn(), c.node);
    if (n == nullptr) {
      const uint32_t word = tree_text::word_of_keyword(c.node);
      std::vector<tree*> stack{equation(c.equation)->get_eqn()};
      while (!stack.empty() && n == nullptr) {
        tree* t = stack.back();
        stack.pop_back();
        if (t == nullptr) continue;
        if (t->NTYPE() == word) n = t;
        stack.push_back(t->right);
        stack.push_back(t->left);
      }
    }
    ASSERT_NE(n, nullptr);
    tree::SetNType(*n, c.word);
    const std::string bytes = saved(31100);
    const bool opened = open(bytes);
    EXPECT_EQ(!opened, c.refused);
    if (opened) EXPECT_TRUE(open(saved(31100))) << "what opened saves and opens again";
  }
}

// Seeded single-byte changes of a saved worksheet: each opens (or is refused), saves and
// opens again without a fault; the sanitizers end the test on any.
TEST_F(MutatedSheet, SeededByteMutationsNeverCrash) {
  // Without its checksum record the file is read unchecked, as older programs' files are: the
  // readers themselves meet every change.
  std::string original = saved(30600);
  const size_t record = original.rfind(std::string("TsryChk\x01", 8));
  ASSERT_NE(record, std::string::npos);
  original.resize(record);
  std::mt19937 random(112);
  int opened = 0;
  // The collector's stress run collects every few allocations: a few runs there.
  const int runs = std::getenv("TESSARY_GC_STRESS") != nullptr ? 20 : 3000;
  for (int run = 0; run < runs; ++run) {
    std::string bytes = original;
    const size_t at = random() % bytes.size();
    if (random() % 2 == 0)
      bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
    else
      bytes[at] = static_cast<char>(random() % 256);
    SCOPED_TRACE("run " + std::to_string(run) + ", byte " + std::to_string(at));
    if (!open(bytes)) continue;
    ++opened;
    open(saved(30600));
  }
  EXPECT_GT(opened, 0);
}

}  // namespace
