// The request grammar's calls into the processor, heard by a recording processor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "request_walker.h"
#include "testsupport/core_text.h"
#include "testsupport/test_collector.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace {

using ts::testing::core_text;

std::string text(const sAnyval* v) { return v == nullptr ? "null" : core_text(v); }

class Recorder final : public WalkActions {
 public:
  explicit Recorder(ItsAllocator* gc) : gc_(gc) {}
  ItsAllocator* allocator() override { return gc_; }
  void onDefinition(Anyval* l, Anyval* r) override { log("definition " + text(l) + " " + text(r)); }
  void onGlobalDefinition(Anyval* l, Anyval* r) override {
    log("global " + text(l) + " " + text(r));
  }
  void onEvaluation(Anyval* e) override { log("evaluation " + text(e)); }
  void onGiven() override { log("given"); }
  void onFirstOperand(Anyval* v) override { log("first " + text(v)); }
  void onComparison(Anyval* op, Anyval* r) override { log("compare " + text(op) + " " + text(r)); }
  void onConstraintEnd() override { log("end"); }
  Anyval* onBlockClose(int32_t location, Anyval* k, Cons* args) override {
    log("close @" + std::to_string(location) + " " + text(k) + " " +
        text(value_of(aList::mk(gc_, args, 0))));
    return value_of(aIdentifier::mk(gc_, "closed"));
  }
  void onOther() override { log("other"); }
  void onParameters(Anyval* p) override { log("parameters " + text(p)); }
  void onSubscriptIndices(Anyval* l) override { log("subscripts " + text(l)); }

  std::string calls;

 private:
  void log(const std::string& s) { calls += (calls.empty() ? "" : "; ") + s; }
  ItsAllocator* gc_;
};

struct Case {
  const char* request;  // an evaluation request's value
  const char* calls;
};

const Case CASES[] = {
    {"(-DEFINE x 3)", "definition x 3"},
    {"(-DEFINE a b c)", "other"},  // four elements: an ordinary expression
    {"(-GLOBEQ g 2)", "global g 2"},
    {"(-EVAL (f 3))", "evaluation (f 3)"},
    {"(f 3)", "other"},
    {"Given", "given"},
    {"_FONT_12_Given", "given"},
    {"(-EQUALS x 1)", "first x; compare -EQUALS 1; end"},
    {"(-lthan (-lthan a b) c)", "first a; compare -lthan b; compare -lthan c; end"},
    {"(-LTEQ 0 (-lthan x 1))", "first 0; compare -LTEQ (-lthan x 1); end"},
    {"(-equals x 1)", "other"},  // not the comparison: an identifier like any other
    {"(-DEFINE (-SUBSCRIPT v (i)) 1)", "subscripts (-SUBSCRIPT v (i)); definition (-SUBSCRIPT v (i)) 1"},
    {"(-DEFINE x (Find 0 TOL CTOL x))", "close @0 Find (0 TOL CTOL x); definition x closed"},
    {"(-EVAL (_FONT_3_find 0 TOL CTOL x))", "close @0 _FONT_3_find (0 TOL CTOL x); evaluation closed"},
    {"(-EVAL (-plus 1 (ODESolve t 10)))", "close @0 ODESolve (t 10); evaluation (-plus 1 closed)"},
    {"(-DEFINE f (-lambda (x y) (-plus x y)))",
     "parameters (x y); definition f (-lambda (x y) (-plus x y))"},
    {"(-DEFINE f (-lambda (-LocalScoping) (x) (g x)))",
     "parameters (x); definition f (-lambda (-LocalScoping) (x) (g x))"},
    {"(-EVAL ())", "evaluation ()"},
    {"(-EVAL (f Given 2))", "evaluation (f)"},  // a GIVEN where an expression stands
};

TEST(RequestWalker, GrammarCallsIntoTheProcessor) {
  ItsAllocator* gc = ts::testing::test_collector();
  for (const Case& c : CASES) {
    Recorder recorder(gc);
    sceComputeRequest* request =
        ceComputeRequest::mk(gc, _Eval, parseAnyval(gc, c.request), nullptr, nullptr, false);
    block_alloc arena;
    CRequestWalker walker;
    walker.request(buildRequestTree(arena, request), recorder);
    EXPECT_EQ(recorder.calls, c.calls) << c.request;
  }
}

TEST(RequestWalker, RequestKindsWithoutAWalk) {
  ItsAllocator* gc = ts::testing::test_collector();
  Anyval* unit = parseAnyval(gc, "m");
  const sceComputeRequest* requests[] = {
      ceComputeRequest::mk(gc, _Placeholder, nullptr, nullptr, nullptr, false),
      ceComputeRequest::mk(gc, _unit_modify, unit, nullptr, nullptr, false),
      ceComputeRequest::mk(gc, _Eval, nullptr, nullptr, nullptr, false),
  };
  for (const sceComputeRequest* r : requests) {
    Recorder recorder(gc);
    block_alloc arena;
    CRequestWalker walker;
    walker.request(buildRequestTree(arena, r), recorder);
    EXPECT_EQ(recorder.calls, "");
    EXPECT_EQ(walker.recognition_errors(), 0);
  }
}

TEST(RequestWalker, DefinitionRequestsAndLocations) {
  ItsAllocator* gc = ts::testing::test_collector();
  Anyval* rhs = parseAnyval(gc, "(Minimize 0 TOL CTOL f x)");
  as<sList>(rhs)->_error = 42;
  sceComputeRequest* r =
      ceComputeRequest::mk(gc, Defn::mk(gc, parseAnyval(gc, "y"), rhs), true);
  Recorder recorder(gc);
  block_alloc arena;
  CRequestWalker walker;
  walker.request(buildRequestTree(arena, r), recorder);
  EXPECT_EQ(recorder.calls, "close @42 Minimize (0 TOL CTOL f x); definition y closed");
}

// A list whose elements all come back as they were is the request's own list; one with an
// element the processor replaced is rebuilt with the list's location, sharing the lists below
// it that did not change.
TEST(RequestWalker, ListsAreRebuiltOnlyWhereAnElementChanged) {
  ItsAllocator* gc = ts::testing::test_collector();
  struct Keeper final : public WalkActions {
    explicit Keeper(ItsAllocator* gc) : gc_(gc) {}
    ItsAllocator* allocator() override { return gc_; }
    void onDefinition(Anyval*, Anyval* r) override { seen = r; }
    void onGlobalDefinition(Anyval*, Anyval*) override {}
    void onEvaluation(Anyval* e) override { seen = e; }
    void onGiven() override {}
    void onFirstOperand(Anyval*) override {}
    void onComparison(Anyval*, Anyval*) override {}
    void onConstraintEnd() override {}
    Anyval* onBlockClose(int32_t, Anyval*, Cons*) override {
      return value_of(aIdentifier::mk(gc_, "closed"));
    }
    void onOther() override {}
    void onParameters(Anyval*) override {}
    void onSubscriptIndices(Anyval*) override {}
    Anyval* seen = nullptr;
    ItsAllocator* gc_;
  };
  auto walk = [gc](Anyval* request) {
    Keeper keeper(gc);
    block_alloc arena;
    CRequestWalker walker;
    walker.request(
        buildRequestTree(arena, ceComputeRequest::mk(gc, _Eval, request, nullptr, nullptr, false)),
        keeper);
    return keeper.seen;
  };
  // (-EVAL (f (g 1)@7 x)@5): nothing changes.
  Anyval* same = parseAnyval(gc, "(-EVAL (f (g 1) x))");
  Anyval* expression = static_cast<Anyval*>(as<sList>(same)->_list->_tl->_hd);
  as<sList>(expression)->_error = 5;
  Anyval* inner = static_cast<Anyval*>(as<sList>(expression)->_list->_tl->_hd);
  as<sList>(inner)->_error = 7;
  EXPECT_EQ(walk(same), expression);
  EXPECT_EQ(core_text(expression, true), "(f (g 1)@7 x)@5");

  // (-DEFINE y (h (g 2)@8 (Find 0 TOL CTOL x) z)@6): the close becomes "closed".
  Anyval* changed = parseAnyval(gc, "(-DEFINE y (h (g 2) (Find 0 TOL CTOL x) z))");
  Anyval* rhs = static_cast<Anyval*>(as<sList>(changed)->_list->_tl->_tl->_hd);
  as<sList>(rhs)->_error = 6;
  Anyval* kept = static_cast<Anyval*>(as<sList>(rhs)->_list->_tl->_hd);
  as<sList>(kept)->_error = 8;
  Anyval* rebuilt = walk(changed);
  ASSERT_TRUE(is_kind(rebuilt, List));
  EXPECT_NE(rebuilt, rhs);
  EXPECT_EQ(core_text(rebuilt, true), "(h (g 2)@8 closed z)@6");
  EXPECT_EQ(as<sList>(rebuilt)->_list->_tl->_hd, kept);
  EXPECT_EQ(core_text(rhs, true), "(h (g 2)@8 (Find 0 TOL CTOL x) z)@6");  // the request's stays

  // An element the walk cannot take ends the list there, as before: (-EVAL (f Given 2)).
  Anyval* cut = parseAnyval(gc, "(-EVAL (f Given 2))");
  Anyval* cut_expression = static_cast<Anyval*>(as<sList>(cut)->_list->_tl->_hd);
  Anyval* walked = walk(cut);
  EXPECT_NE(walked, cut_expression);
  EXPECT_EQ(core_text(walked), "(f)");
  EXPECT_EQ(core_text(cut_expression), "(f Given 2)");
}

TEST(RequestTree, NodeTypes) {
  ItsAllocator* gc = ts::testing::test_collector();
  struct Leaf {
    const char* text;
    int32_t type;
  } leaves[] = {{"-EQUALS", TOKEN_BOOL_OP}, {"-NOTEQUALS", TOKEN_BOOL_OP},
                {"-equals", TOKEN_ID},      {"_FONT_0_find", TOKEN_BLOCK_CLOSE},
                {"MINERR", TOKEN_BLOCK_CLOSE}, {"PDESolve", TOKEN_BLOCK_CLOSE},
                {"-lambda", TOKEN_LAMBDA},  {"-LAMBDA", TOKEN_ID},
                {"2.5", TOKEN_COMPLEX},     {"\"s\"", TOKEN_ANY},
                {"_FONT_x_Find", TOKEN_ID}};
  for (const Leaf& l : leaves) EXPECT_EQ(leaf_type(parseAnyval(gc, l.text)), l.type) << l.text;

  block_alloc arena;
  AnyvalAST* empty = buildValueTree(arena, parseAnyval(gc, "()"));
  EXPECT_EQ(empty->type, TOKEN_LIST);
  ASSERT_NE(empty->down, nullptr);
  EXPECT_EQ(empty->down->type, TOKEN_NULL_NODE);
  EXPECT_EQ(empty->down->right, nullptr);
}

TEST(RequestTree, NullValueIsAnError) {
  ItsAllocator* gc = ts::testing::test_collector();
  Anyval* list = value_of(aList::mk(gc, Cons::mk(gc, nullptr, nullptr), 0));
  block_alloc arena;
  try {
    buildValueTree(arena, list);
    FAIL() << "no PPError";
  } catch (const PPError& e) {
    EXPECT_STREQ(e.message(), "PPnullPtr");
  }
}

TEST(RequestArena, LargeRequestsGetTheirOwnBlock) {
  block_alloc arena(64);
  char* a = static_cast<char*>(arena.allocate(16));
  char* big = static_cast<char*>(arena.allocate(500));
  char* b = static_cast<char*>(arena.allocate(16));
  EXPECT_EQ(b - a, 16);  // the small ones still share their block
  for (int i = 0; i < 500; ++i) big[i] = 'x';
  EXPECT_EQ(big[499], 'x');
}

}  // namespace
