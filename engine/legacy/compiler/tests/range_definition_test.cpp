// Definitions of elements over range variables become one range-assignment op code: its mode,
// its loop variables in order, its frame and the contexts it refuses.
#include <string>

#include "legacy/op_codes.h"
#include "scope_stack.h"
#include "translation.h"
#include "worksheet_fixture.h"

namespace {

using legacy_test::gc;
using legacy_test::read;
using legacy_test::text;

struct Translated {
  std::string error;  // the refusal's text, else empty
  int32_t mode = 0;
  int32_t frame = 0;
  std::string ranges;
  std::string target;
};

class RangeDefinitions : public legacy_test::Worksheet {
 protected:
  void SetUp() override {
    Worksheet::SetUp();
    define("i", "(-range 0 3)");
    define("j", "(-range 1 2)");
    define("k", "(-range 5 6)");
    define("g", "(-mkMatrix 2 1 7 8)");
  }

  Translated translate(const std::string& target, const std::string& rhs) {
    GlobalList* entry = add(("(-DEFINE " + target + " " + rhs + ")").c_str(), GLOBAL_DEFINE);
    legacy::Translation t{gc(), legacy_test::functions(), entry};
    Translated out;
    try {
      legacy::ScopeEntered scope(nullptr);
      Anyval* v = legacy::translate(t, read(("(-RANGE_DEFINE " + target + " " + rhs + ")").c_str()));
      if (!is_kind(v, OpCode)) {
        out.error = "not an op code: " + text(v);
        return out;
      }
      const sOpCode* code = as<sOpCode>(v);
      EXPECT_EQ(code->func, legacy::OP_RANGE_ASSIGN);
      EXPECT_EQ(legacy::op_code_name(code), nullptr);
      out.mode = code->iparam2;
      out.frame = code->iparam1;
      out.ranges = text(code->Params[3]);
      out.target = text(code->Params[0]);
    } catch (const legacy::CompileError& e) {
      out.error = text(e.error);
    }
    return out;
  }

  bool depends_on(const char* name) const {
    for (const sCons* c = last_->_global->_dependencies; c != nullptr; c = c->_tl) {
      const char* defined = legacy::defined_name(as<sGlobalList>(c->_hd)->_global);
      if (defined != nullptr && std::string(defined) == name) return true;
    }
    return false;
  }
};

TEST_F(RangeDefinitions, ModesAndLoopVariablesInOrder) {
  const struct {
    const char* target;
    const char* rhs;
    int32_t mode;
    const char* ranges;
    int32_t frame;
  } cases[] = {
      {"(-SUBSCRIPT x (i))", "(-POWER i 2)", 3, "(i)", 3},
      {"(-SUBSCRIPT M (i j))", "(-plus i j)", 1, "(i j)", 4},
      {"(-SUBSCRIPT M (j i))", "(-plus i j)", 1, "(j i)", 4},
      // A range variable only the right side reads comes after those of the subscripts.
      {"(-SUBSCRIPT x (i))", "(-plus k i)", 3, "(i k)", 4},
      {"(-SUBSCRIPT M (.. j))", "(-mkMatrix 2 1 j 1)", 2, "(j)", 3},
      {"(-SUBSCRIPT M (i ..))", "i", 3, "(i)", 3},
      {"(-SUBSCRIPT M (.. ..))", "g", 4, "()", 2},
      // Read twice, looped over once; no range at all is one pass.
      {"(-SUBSCRIPT x ((-plus i i)))", "(-mult i i)", 3, "(i)", 3},
      {"(-SUBSCRIPT x (2))", "5", 3, "()", 2},
      // The range of a range sum is the sum's own.
      {"(-SUBSCRIPT x (j))", "(-sum_op i (-mult i j))", 3, "(j)", 3},
      // Values listed one per pass.
      {"(-SUBSCRIPT x (i))", "(-BogusArraySelect 1 2 3)", 3 | legacy::RANGE_ASSIGN_LISTED, "(i)", 3},
      // Locals the right side assigns live in the loop's frame too.
      {"(-SUBSCRIPT x (i))", "(-sequence ((-localassign q (-mult i 2)) q))", 3, "(i)", 4},
  };
  for (const auto& c : cases) {
    const Translated t = translate(c.target, c.rhs);
    EXPECT_EQ(t.error, "") << c.target << " := " << c.rhs;
    EXPECT_EQ(t.mode, c.mode) << c.target << " := " << c.rhs;
    EXPECT_EQ(t.ranges, c.ranges) << c.target << " := " << c.rhs;
    EXPECT_EQ(t.frame, c.frame) << c.target << " := " << c.rhs;
    EXPECT_TRUE(legacy::innermost_local_count() == 0);
  }
}

TEST_F(RangeDefinitions, RefusedContexts) {
  const struct {
    const char* target;
    const char* rhs;
    const char* error;
  } cases[] = {
      {"(-SUBSCRIPT x (i))", "sin", "<illegal context>"},
      {"(-SUBSCRIPT x (i))", "(-range 1 3)", "<illegal context>"},
      {"(-SUBSCRIPT (-SUBSCRIPT x (0)) (i))", "1", "<IllegalLValue>"},
      {"(-SUBSCRIPT x (i j k))", "1", "<too many subscripts>"},
      {"(-SUBSCRIPT x i)", "1", "<Subscript list not found>"},
  };
  for (const auto& c : cases) EXPECT_EQ(translate(c.target, c.rhs).error, c.error) << c.target << " := " << c.rhs;
}

// The target starts from an earlier definition (read as a dependency) or from nothing; the
// range variables are dependencies as well.
TEST_F(RangeDefinitions, TargetAndRangesAreDependencies) {
  const Translated earlier = translate("(-SUBSCRIPT g (i))", "(-mult 2 (-SUBSCRIPT g ((-sub i 1))))");
  EXPECT_EQ(earlier.error, "");
  EXPECT_EQ(earlier.target, "g");
  EXPECT_TRUE(depends_on("g"));
  EXPECT_TRUE(depends_on("i"));
  EXPECT_FALSE(depends_on("j"));
  const Translated fresh = translate("(-SUBSCRIPT y (j))", "(-mult k 2)");
  EXPECT_EQ(fresh.ranges, "(j k)");
  EXPECT_TRUE(depends_on("j"));
  EXPECT_TRUE(depends_on("k"));
  EXPECT_FALSE(depends_on("i"));
}

}  // namespace
