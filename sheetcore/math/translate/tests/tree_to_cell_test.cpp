#include "sheetmath/chem_var_table.h"
#include "sheetmath/node_handles.h"
#include "sheetmath/tree_to_cell.h"
#include "testsupport/collector_test.h"
#include "testsupport/gc_stress.h"
#include "testsupport/value_text.h"
#include "tree_text.h"
#include "valueops/equality.h"
#include "valueops/parse_anyval.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using ts::testing::show;

class TreeToCell : public ts::testing::CollectorTest {
 protected:
  // The translation of the tree written as text (the region root added).
  Anyval* translate(const char* tree_source, bool content = false) {
    tree* expr = tree_text::parse_tree(tree_source);
    EXPECT_NE(expr, nullptr) << tree_source;
    return translate_tree(expr, content);
  }
  Anyval* translate_tree(tree* expr, bool content = false) {
    if (root_) selltree(root_);
    root_ = buynode(CLOSED_EROOT);
    root_->hangRight(expr);
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root_, settings_, 0, content);
    EXPECT_NE(t, nullptr);
    Anyval* v = t ? t->result() : nullptr;
    if (t) t->Release();
    return v;
  }
  void expect_request(const char* tree_source, const char* request, bool content = false) {
    Anyval* got = translate(tree_source, content);
    Anyval* want = parseAnyval(gc_, request);
    ASSERT_NE(want, nullptr) << request;
    EXPECT_TRUE(DeepEquals(got, want)) << tree_source << "\n  got  " << show(got) << "\n  want "
                                       << show(want);
  }
  // The message of the first ("-CompileError" error) list in the value and the node its
  // error blames.
  std::string compile_error_of(Anyval* v, tree** blamed) {
    if (!v || v->type != List) return "not a list: " + show(v);
    Cons* items = static_cast<Cons*>(reinterpret_cast<sList*>(v)->_list);
    if (list_length(items) == 2 && show(items->hd()) == "-CompileError") {
      auto* err = reinterpret_cast<sError*>(items->tl()->hd());
      if (!err || err->type != Err) return "no error value";
      *blamed = handles_.node_for(err->_error, root_);
      return err->description->data.val;
    }
    for (Cons* c = items; c; c = c->tl()) {
      std::string inner = compile_error_of(c->hd(), blamed);
      if (inner.rfind("not a", 0) != 0) return inner;
    }
    return "not an error: " + show(v);
  }
  void TearDown() override {
    if (root_) selltree(root_);
  }

  NodeHandleTable handles_;
  ChemVarTable chemistry_;
  TranslationSettings settings_{10, false, false, &handles_, &chemistry_, nullptr};
  tree* root_ = nullptr;
};

struct RequestRow {
  const char* tree;
  const char* request;
};

TEST_F(TreeToCell, OperatorsAndNamesInComputeMode) {
  const RequestRow rows[] = {
      {"_", "%PLACEHOLDER"},
      {"x", "x"},
      {"_abc", "%abc"},
      {"x@2", "_FONT_2_x"},
      {"12", "12"},
      {"12h", "18"},
      {"1.5E3", "1500"},
      {"2i", "2i"},
      {"\"abc\"", "\"abc\""},
      {"(PLUS a b)", "(%plus a b)"},
      {"(EQNSPLIT a b)", "(%plus a b)"},
      {"(MINUS a b)", "(%sub a b)"},
      {"(TIMES a b)", "(%mult a b)"},
      {"(DIVIDE a b)", "(%div a b)"},
      {"(IDIVIDE a b)", "(%div a b)"},
      {"(POWER x 2)", "(%POWER x 2)"},
      {"(UMINUS - x)", "(%NEG x)"},
      {"(SQRT - x)", "(%sqrt x)"},
      {"(ABSVAL - x)", "(%abs x)"},
      {"(FACTORIAL n)", "(%FACTORIAL n)"},
      {"(CONJUGATE z)", "(%conjugate z)"},
      {"(VECTORIZE v)", "(%vectorize v)"},
      {"(TRANSPOSE M)", "(%Transpose M)"},
      {"(CROSSPROD a b)", "(%CROSSPROD a b)"},
      {"(SUM i a)", "(%sum_op i a)"},
      {"(PROD i a)", "(%prod_op i a)"},
      {"(SIGMASUM - v)", "(%sigma_sum v)"},
      {"(NTHROOT n x)", "(%NTHROOTOP n x)"},
      {"(KRONECKER a b)", "(kronecker a b)"},
      {"(AND a b)", "(%and a b)"},
      {"(OR a b)", "(%or a b)"},
      {"(XOR a b)", "(%xor a b)"},
      {"(NOT - a)", "(%not a)"},
      {"(GTHAN a b)", "(%gthan a b)"},
      {"(LTHAN a b)", "(%lthan a b)"},
      {"(GTEQ a b)", "(%GTEQ a b)"},
      {"(LTEQ a b)", "(%LTEQ a b)"},
      {"(NOTEQUALS a b)", "(%NOTEQUALS a b)"},
      {"(EQUALS (PARENS - (LTHAN a b)) c)", "(%EQUALS (%PARENS (%lthan a b)) c)"},
      {"(PARENS - (PLUS a b))", "(%plus a b)"},
      {"(SEQUENCE (SEQUENCE a b) c)", "(c b a)"},
      {"(PARENS - (SEQUENCE a b))", "(b a)"},
      {"(PAIR f (PARENS - (SEQUENCE (SEQUENCE a b) c)))", "(f a b c)"},
      {"(PAIR f (PARENS - x))", "(f x)"},
      {"(PAIR _f (PARENS - x))", "(%f x)"},
      {"(PAIR f@3 (PARENS - x))", "(_FONT_3_f x)"},
      {"(PAIR READPRN (PARENS - file))", "(%NUMERIC_EVAL (READPRN file))"},
      {"(PAIR polyroots (PARENS - (SEQUENCE v w)))", "(polyroots w v 0)"},
      {"(SUBSCRIPT v i)", "(%SUBSCRIPT v (i))"},
      {"(SUBSCRIPT v (PARENS - (SEQUENCE i j)))", "(%SUBSCRIPT v (i j))"},
      {"(MATCOL M 2)", "(%SUBSCRIPT M (.. 2))"},
      {"(BIND f x)", "(f x)"},
      {"(DERIVATIVE x (POWER x 2))", "(%DERIVATIVE (%lambda (x) (%POWER x 2)) x)"},
      {"(NTH-DERIVATIVE 2 (BIND x (POWER x 3)))", "(NthDerivative (%lambda (x) (%POWER x 3)) 2 x)"},
      {"(LIMIT a (BIND x f))", "(%LIMIT (%lambda (x) f) a)"},
      {"(LIMITPLUS a (BIND x f))", "(%LIMITPLUS (%lambda (x) f) a)"},
      {"(VBINDSUM (BIND a b) (BIND i x))", "(%range_sum a b (%lambda (i) x))"},
      {"(VBINDPROD (BIND a b) (BIND i x))", "(%range_product a b (%lambda (i) x))"},
      {"(INDEFINTG x f)", "(%INDEFINTEG (%lambda (x) f))"},
      {"(LAMBDA (SEQUENCE x y) (PLUS x y))", "(%lambda (%LocalScoping) (y x) (%plus x y))"},
      {"(LIST (SEQUENCE a b) c)", "(a b c)"},
      {"(MIXEDNUM 1 (BIND 3 4))", "(%mixednum 1 3 4)"},
      {"(MATRIX 2 3 a d b e c f)", "(%mkMatrix 2 3 a b c d e f)"},
      {"(MATRIX 1 1 x)", "(%mkMatrix 1 1 x)"},
      {"(PREFIX (POWER sin (UMINUS - 1)) (PARENS - x))", "(asin x)"},
      {"(PREFIX (POWER tanh (UMINUS - 1)) (PARENS - x))", "(atanh x)"},
      {"(PREFIX (POWER sin 2) (PARENS - x))", "(%POWER (sin x) 2)"},
      {"(PREFIX (SUBSCRIPT log 2) (PARENS - 8))", "(log 8 2)"},
      {"(PREFIX sin (PARENS - x))", "(sin x)"},
      {"(PREFIX f (PARENS - (SEQUENCE a b)))", "(f (b a))"},
      {"(POSTFIX x f)", "(f x)"},
      {"(INFIX a (BIND op b))", "(op a b)"},
      {"(WHILE body (LTHAN i 3))", "(%while (%lthan i 3) body)"},
      {"(RETURN - x)", "(%return x)"},
      {"(ONERROR h g)", "(%onerror g h)"},
      {"(FOR body (BIND i (RANGE 1 3)))",
       "(%for i (%symbolic_switch (%NUMERIC_EVAL (%range (%NUMERIC_EVAL (TranslateSymbolicExpressionRec (%SYMBOLIC_EVAL 1))) "
       "(%NUMERIC_EVAL (TranslateSymbolicExpressionRec (%SYMBOLIC_EVAL 3))))) (%range 1 3)) body)"},
      {"(FOR body (BIND i (SEQUENCE 1 2)))", "(%for i (%mkList 1 2) body)"},
      {"(PROGRAM (PROGRAM (IFTHEN 1 (LTHAN x 0)) (IFTHEN 2 (LTHAN x 10))) (ELSE - 3))",
       "(%sequence ((%ifblock ((1 (%lthan x 0)) (2 (%lthan x 10))) 3)))"},
      {"(PROGRAM (PROGRAM a (IFTHEN 1 c)) b)",
       "(%sequence (a (%ifblock ((1 c)) %not_available) b))"},
      {"(PROGRAM (LOCAL_ASSIGN x 1) (BREAK))", "(%sequence ((%localassign x 1) %break))"},
      {"(WHILE (IFTHEN 1 c) t)", "(%while t (if c 1 %not_available))"},
      {"(SKETCH (SEQUENCE a b))", "(%EVAL (%DoSketch b a))"},
  };
  for (const RequestRow& r : rows) expect_request(r.tree, r.request);
}

// A program's lines chained to the right (a tree not laid out yet: an answer's, a script's) are
// the same lines as the editor's chain to the left, in brackets too: the clauses of one if block
// stay one block with its otherwise value, and no line becomes a program of its own.
TEST_F(TreeToCell, ProgramLinesChainedEitherWayAreTheSameLines) {
  const char* const sgn = "(%sequence ((%ifblock ((1 (%lthan x 0)) (2 (%EQUALS x 0))) 3)))";
  const RequestRow rows[] = {
      {"(PROGRAM (PROGRAM (IFTHEN 1 (LTHAN x 0)) (IFTHEN 2 (EQUALS x 0))) (ELSE - 3))", sgn},
      {"(PROGRAM (IFTHEN 1 (LTHAN x 0)) (PROGRAM (IFTHEN 2 (EQUALS x 0)) (ELSE - 3)))", sgn},
      {"(PROGRAM (IFTHEN 1 (LTHAN x 0)) (PARENS - (PROGRAM (IFTHEN 2 (EQUALS x 0)) (ELSE - 3))))", sgn},
      {"(PROGRAM a (PROGRAM b (PROGRAM c d)))", "(%sequence (a b c d))"},
      {"(PROGRAM (PROGRAM a (PROGRAM b c)) d)", "(%sequence (a b c d))"},
  };
  for (const RequestRow& r : rows) expect_request(r.tree, r.request);
}

TEST_F(TreeToCell, StabilityOptionGivesTheStablePower) {
  settings_.stability = true;
  expect_request("(POWER x 2)", "(%better_POWER x 2)");
  expect_request("(PREFIX (POWER sin 2) (PARENS - x))", "(%better_POWER (sin x) 2)");
}

TEST_F(TreeToCell, DefinitionsAndEvaluations) {
  const RequestRow rows[] = {
      {"(DEFINE x 1)", "(%DEFINE x 1)"},
      {"(GLOBEQ g 2)", "(%GLOBEQ g 2)"},
      {"(DEFINE (PAIR f (PARENS - x)) (POWER x 2))", "(%DEFINE f (%lambda (x) (%POWER x 2)))"},
      {"(DEFINE (PAIR f (PARENS - (SEQUENCE x y))) (PLUS x y))", "(%DEFINE f (%lambda (x y) (%plus x y)))"},
      {"(DEFINE (SEQUENCE a b) 1)", "(%DEFINE 1 (b a))"},
      {"(DEFINE (SUBSCRIPT v i) (SEQUENCE 1 2))", "(%DEFINE (%SUBSCRIPT v (i)) (%BogusArraySelect 1 2))"},
      {"(DEFINE (PAIR WRITEPRN (PARENS - file)) M)", "(%EVAL (WRITEPRN file M))"},
      {"(DEFINE (PAIR writeprn (PARENS - file)) M)", "(%DEFINE writeprn (%lambda (file) M))"},
      {"(COMPUTE (PLUS a b) (OVALUE))", "(%EVAL (%plus a b))"},
      {"(COMPUTE x _)", "(%EVAL x)"},
      {"(PAIR root (PARENS - (SEQUENCE (PAIR f (PARENS - x)) x)))", "(root (%lambda (x) (f x)) x TOL)"},
      {"(PAIR root (PARENS - (SEQUENCE (SEQUENCE (SEQUENCE (PAIR f (PARENS - x)) x) 0) 1)))",
       "(root_bracketed (%lambda (x) (f x)) TOL 0 1 TOL)"},
      {"(RANGE (SEQUENCE 1 3) 9)",
       "(%symbolic_switch (%NUMERIC_EVAL (%range (%NUMERIC_EVAL (TranslateSymbolicExpressionRec (%SYMBOLIC_EVAL 1))) "
       "(%NUMERIC_EVAL (TranslateSymbolicExpressionRec (%SYMBOLIC_EVAL 3))) "
       "(%NUMERIC_EVAL (TranslateSymbolicExpressionRec (%SYMBOLIC_EVAL 9))))) (%range 1 3 9))"},
      {"(SOLVE (PLUS x x) _)", "(%EVAL (%SYMBOLIC_EVAL (%plus x x)))"},
      {"(SOLVE - _)", "(%EVAL (%mkError \"MapleFail\"))"},
  };
  for (const RequestRow& r : rows) expect_request(r.tree, r.request);
}

// A sum or product over a range written in place sends the range's numeric form, the one
// form in which the engine finds the bound name, with every engine version.
TEST_F(TreeToCell, IteratedOperatorsOverARangeInPlace) {
  for (const uint32_t version : {9u, 10u}) {
    settings_.engine_version = version;
    expect_request("(SUM (RANGE (EQUALS k 1) 10) (TIMES k k))",
                   "(%sum_op (%NUMERIC_EVAL (%range (%EQUALS k 1) 10)) (%mult k k))");
    expect_request("(PROD (RANGE (SEQUENCE (EQUALS k 1) 2) 5) k)",
                   "(%prod_op (%NUMERIC_EVAL (%range (%EQUALS k 1) 2 5)) k)");
    // Over a range variable the name goes as it is.
    expect_request("(SUM i (TIMES i 2))", "(%sum_op i (%mult i 2))");
  }
  // A faulty range in place keeps its compile error.
  tree* blamed = nullptr;
  EXPECT_EQ(compile_error_of(translate("(SUM (RANGE 1 (SEQUENCE 2 3)) k)"), &blamed), "misplaced comma");
}

// Keywords after an expression: a list headed by a keyword is built by the engine
// (-mkListOfUV ...), each item quoted for the kernel; a list headed by anything else goes to
// the kernel whole. "dead_series" is a keyword before the kernel names any.
TEST_F(TreeToCell, KeywordModifierLists) {
  const RequestRow rows[] = {
      {"(SOLVE (LIST e dead_series) _)",
       "(%EVAL (%SYMBOLIC_EVAL (KEYWORD_EXPR (%SYMBOLIC_EVAL e) (%NUMERIC_EVAL (%mkListOfUV (%SYMBOLIC_EVAL dead_series))))))"},
      {"(SOLVE (LIST e (SEQUENCE (SEQUENCE dead_series (EQUALS x 0)) 4)) _)",
       "(%EVAL (%SYMBOLIC_EVAL (KEYWORD_EXPR (%SYMBOLIC_EVAL e) (%NUMERIC_EVAL (%mkListOfUV "
       "(%SYMBOLIC_EVAL dead_series) (%SYMBOLIC_EVAL (%EQUALS x 0)) (%SYMBOLIC_EVAL 4))))))"},
      {"(SOLVE (LIST e zz_no_keyword) _)",
       "(%EVAL (%SYMBOLIC_EVAL (KEYWORD_EXPR (%SYMBOLIC_EVAL e) (%NUMERIC_EVAL (%SYMBOLIC_EVAL (zz_no_keyword))))))"},
  };
  for (const RequestRow& r : rows) expect_request(r.tree, r.request);
  // Content mode keeps the items as written.
  expect_request("(SOLVE (LIST e dead_series) _)", "(%SOLVE (KEYWORD_EXPR (%SYMBOLIC_EVAL e) (%NUMERIC_EVAL (dead_series))) %PLACEHOLDER)", true);
}

TEST_F(TreeToCell, EngineNineDialect) {
  settings_.engine_version = 9;
  expect_request("(RANGE (SEQUENCE 1 3) 9)", "(%NUMERIC_EVAL (%range 1 3 9))");
  expect_request("(RANGE 1 9)", "(%NUMERIC_EVAL (%range 1 9))");
  // The nested form of the symbolic evaluation reports through the region.
  Anyval* v = translate("(DEFINE y (SOLVE x _))");
  const std::string h = std::to_string(handles_.handle_for(root_->right->right));
  const std::string nested = "(%NUMERIC_EVAL (NotifyIntermediate 0 " + h + " (%SYMBOLIC_EVAL x)))";
  const std::string want = "(%DEFINE y (%UnitSwitch 0 (%symbolic_switch " + nested +
                           " (Evaluate (Compile %STATIC_ENV (TranslateSymbolicExpression (Evaluate (Compile "
                           "%STATIC_ENV (%COMPILE_LITERAL_WITH_DEPS " + nested + "))))))))))";
  EXPECT_TRUE(DeepEquals(v, parseAnyval(gc_, want.c_str()))) << show(v);
}

TEST_F(TreeToCell, ContentMode) {
  const RequestRow rows[] = {
      {"(PLUS a b)", "(%plus a b)"},
      {"(TIMES a b)", "(%mult-times-in a b)"},
      {"(FUNC f x)", "(%FUNC f x)"},
      {"(COMPUTE x _)", "(%COMPUTE x %PLACEHOLDER)"},
      {"(EQUALS a b)", "(%EQUALS a b)"},
      {"(PARENS - x)", "(%PARENS x)"},
      {"(TABLE a b)", "(%TABLE a b)"},
      {"(VSTACK a b)", "(%VSTACK a b)"},
      {"(PREFIX f (PARENS - x))", "(%FORCE_PREFIX f (%PARENS x))"},
      {"(INFIX a (BIND op b))", "(%FORCE_INFIX op a b)"},
      {"3M", "(%SPECIAL_ID \"3M\")"},
      {"1x", "(%SPECIAL_ID \"1x\")"},
  };
  for (const RequestRow& r : rows) expect_request(r.tree, r.request, true);
  // Kinds without a rule answer nothing in compute mode.
  EXPECT_EQ(translate("(FUNC f x)"), nullptr);
}

TEST_F(TreeToCell, DimensionLettersMakeUnitedValues) {
  Anyval* v = translate("3L");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->type, UnitedValue);
}

TEST_F(TreeToCell, CompileErrorsBlameTheirNode) {
  struct Row {
    const char* tree;
    const char* message;
    const char* blamed_text;  // text of the blamed node, or a kind keyword with '#'
  };
  const Row rows[] = {
      {"(OPEN_PARENS - x)", "unmatched parenthesis", "#PARENS"},
      {"(PAIR f (OPEN_PARENS - x))", "unmatched parenthesis", "#PAIR"},
      {"(IFTHEN a b)", "illegal context", "#IFTHEN"},
      {"(DEFINE x (BREAK))", "illegal context", "#BREAK"},
      {"(LOCAL_ASSIGN (PAIR f (PARENS - x)) 1)", "illegal context", "#LOCAL_ASSIGN"},
      {"(PAIR f (LOCAL_ASSIGN x 1))", "illegal context", "#PAIR"},
      {"(INFIX a (BIND (PLUS p q) b))", "illegal context", "#PLUS"},
      {"(OPHOLDER a b)", "missing operator", "#OPHOLDER"},
      {"1x", "error in constant", "1x"},
      {"-x", "error in identifier", "-x"},
      {"(DEFINE x (SEQUENCE 1 2))", "misplaced comma", "#SEQUENCE"},
      {"(DEFINE (PAIR f (OPEN_PARENS - x)) 1)", "unmatched parenthesis", "#DEFINE"},
      {"(RANGE 1 (SEQUENCE 2 3))", "misplaced comma", "#SEQUENCE"},
      {"(PAIR root (PARENS - x))", "too few arguments", "#PARENS"},
      {"(PAIR root (PARENS - (SEQUENCE (SEQUENCE f x) 0)))", "too few arguments", "#SEQUENCE"},
      {"(PAIR root (PARENS - (SEQUENCE f 3)))", "must be identifier", "3"},
      {"(INTEGRAL (BIND 0 1) (BIND _ x))", "not a name", "#NULLO"},
      {"(INTEGRAL (BIND 0 1) (BIND x \"s\"))", "cannot contain string", "\"s\""},
  };
  for (const Row& r : rows) {
    Anyval* v = translate(r.tree);
    tree* blamed = nullptr;
    EXPECT_EQ(compile_error_of(v, &blamed), r.message) << r.tree;
    ASSERT_NE(blamed, nullptr) << r.tree;
    if (r.blamed_text[0] == '#') {
      EXPECT_STREQ(node_type_name(blamed->type), r.blamed_text + 1) << r.tree;
    } else {
      EXPECT_STREQ(blamed->text_or_empty(), r.blamed_text) << r.tree;
    }
  }
}

TEST_F(TreeToCell, TagsNameTheirNodesThroughTheTable) {
  Anyval* v = translate("(PLUS a b)");
  ASSERT_NE(v, nullptr);
  auto* l = reinterpret_cast<sList*>(v);
  tree* plus = root_->right;
  EXPECT_EQ(handles_.node_for(l->_error, root_), plus);
  Cons* items = static_cast<Cons*>(l->_list);
  auto* a = reinterpret_cast<sIdentifier*>(items->tl()->hd());
  EXPECT_EQ(handles_.node_for(a->_error, root_), plus->left);
  EXPECT_NE(a->_error, 0);
  // A number that names nothing, a node of another tree, a freed node: nothing.
  tree* other = buyname("q");
  const int32_t foreign = handles_.handle_for(other);
  EXPECT_EQ(handles_.node_for(foreign, root_), nullptr);
  selltree(other);
  EXPECT_EQ(handles_.node_for(foreign, root_), nullptr);
  EXPECT_EQ(handles_.node_for(0, root_), nullptr);
  EXPECT_EQ(handles_.node_for(-5, root_), nullptr);
  EXPECT_EQ(handles_.node_for(123456789, root_), nullptr);
}

// Each region numbers its nodes in a table of its own; an error that arose in one region and
// reached another carries the first region's numbers, which must name nothing in the second
// and stay apart from the codes function packs give their argument paths.
TEST_F(TreeToCell, TablesNeverShareANumber) {
  translate("(PLUS a (TIMES b c))");
  NodeHandleTable other;
  tree* other_root = buynode(CLOSED_EROOT);
  other_root->hangRight(tree_text::parse_tree("(PLUS a (TIMES b c))"));
  std::set<int32_t> mine;
  for (tree* n : {root_->right, root_->right->left, root_->right->right, root_->right->right->left}) {
    const int32_t h = handles_.handle_for(n);
    EXPECT_GE(h, 1 << 20);
    mine.insert(h);
  }
  for (tree* n : {other_root->right, other_root->right->left, other_root->right->right}) {
    const int32_t h = other.handle_for(n);
    EXPECT_EQ(mine.count(h), 0u) << h;
    EXPECT_EQ(handles_.node_for(h, root_), nullptr);
    EXPECT_EQ(other.node_for(h, other_root), n);
  }
  // Cleared for a new request, a table hands out new numbers.
  const int32_t before = handles_.handle_for(root_->right);
  handles_.clear();
  EXPECT_NE(handles_.handle_for(root_->right), before);
  selltree(other_root);
}

TEST_F(TreeToCell, IntegralsCarryTheirNodeAndMethod) {
  tree* expr = tree_text::parse_tree("(INTEGRAL (BIND 0 1) (BIND x (POWER x 2)))");
  expr->options = 0;
  expr->option_value = 4;  // oscillating integrand chosen
  Anyval* v = translate_tree(expr);
  const int32_t h = handles_.node_for(0, root_) ? 0 : handles_.handle_for(expr);
  const std::string want = "(SmartInteg (%lambda (x) (%POWER x 2)) 0 1 TOL 0 " + std::to_string(h) + " 0+4i)";
  EXPECT_TRUE(DeepEquals(v, parseAnyval(gc_, want.c_str()))) << show(v);
  // A new integral chooses its method itself: 1 + 0i.
  Anyval* fresh = translate("(INTEGRAL (BIND 0 1) (BIND x x))");
  const int32_t h2 = handles_.handle_for(root_->right);
  const std::string want2 = "(SmartInteg (%lambda (x) x) 0 1 TOL 0 " + std::to_string(h2) + " 1)";
  EXPECT_TRUE(DeepEquals(fresh, parseAnyval(gc_, want2.c_str()))) << show(fresh);
}

TEST_F(TreeToCell, ChemistryElementsShareNames) {
  reset_chem_var_counter();
  expect_request("(PLUS (CHEMELEM - H) (CHEMELEM - H))", "(%plus %chem_var_0 %chem_var_0)");
  expect_request("(CHEMELEM - O)", "%chem_var_1");
  ASSERT_NE(chemistry_.tree_for_name("-chem_var_1"), nullptr);
  EXPECT_STREQ(chemistry_.tree_for_name("-chem_var_1")->right->text, "O");
}

TEST_F(TreeToCell, DeepTreesEndAsErrorInEquation) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(5000));
  tree* top = buyname("x");
  for (int i = 0; i < 100000; ++i) {
    tree* n = buynode(nw::UMINUS);
    n->hangRight(top);
    top = n;
  }
  Anyval* v = translate_tree(top);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->type, Err);
  EXPECT_STREQ(reinterpret_cast<sError*>(v)->description->data.val, "Error in equation");
}

TEST_F(TreeToCell, RequestIsAnEvaluation) {
  root_ = tree_text::parse_tree("(EROOT - (PLUS a b))");
  TreeToCellTranslator* t = TreeToCellTranslator::make(gc_, root_, settings_, 0, false);
  ceComputeRequest* r = t->GetRequest();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->_compute_request_type, 2);
  EXPECT_TRUE(DeepEquals(reinterpret_cast<Anyval*>(r->_anyval), parseAnyval(gc_, "(%plus a b)")));
  EXPECT_EQ(t->result(), nullptr);
  t->Release();
}

}  // namespace
