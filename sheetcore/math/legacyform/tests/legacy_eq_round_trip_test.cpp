#include <algorithm>
#include <cctype>

#include "legacy_eq_fixture.h"

namespace {

struct TypedCase {
  const char* keys;
};

class LegacyEqTyped : public LegacyEqTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(LegacyEqTyped, ReadsBackTheTreeItWrote) {
  type(GetParam().keys);
  const std::string before = tree();
  EXPECT_EQ(round_trip(), before) << "body: " << written();
}

INSTANTIATE_TEST_SUITE_P(Typed, LegacyEqTyped,
                         ::testing::Values(TypedCase{"a+b"}, TypedCase{"x:2"}, TypedCase{"x+1="}, TypedCase{"a-b*c"},
                                           TypedCase{"(a+b)*c"}, TypedCase{"a/(b+c"}, TypedCase{"-a/b"},
                                           TypedCase{"f(x):x^2"}, TypedCase{"\\-4="}, TypedCase{"i:1;5"},
                                           TypedCase{"M:{Matrix 2 2}4{Tab}2{Tab}1{Tab}3"}, TypedCase{"M[1,0="},
                                           TypedCase{"3.5*x"}, TypedCase{"n!"},
                                           // a parenthesis left open in a fraction's denominator
                                           TypedCase{"a/(b+c{Right}{Right}+d"}, TypedCase{"F/(x^2{Right}*y"}));

}  // namespace

namespace {

struct FormCase {
  const char* tree;  // the equation, as the tests' tree text
  const char* body;  // what the writer spells (without the end mark and line end)
};

class LegacyEqForms : public LegacyEqTest, public ::testing::WithParamInterface<FormCase> {};

// The body without its end mark and record ends.
std::string spelt(std::string body) {
  std::string out;
  for (char c : body)
    if (c != '\n' && c != '\r' && c != kLegacyEndOfEquation) out += c;
  return out;
}

TEST_P(LegacyEqForms, WriterSpellsTheTreeAsItsKeys) {
  set(GetParam().tree);
  EXPECT_EQ(spelt(written()), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, LegacyEqForms,
    ::testing::Values(FormCase{"(PLUS a b)", "{0:a}NAME+{0:b}NAME"}, FormCase{"(TIMES 3.5 x)", "{0}3.5*{0:x}NAME"},
                      FormCase{"(UMINUS - (DIVIDE a (PARENS - (PLUS b c))))",
                               "-({0:a}NAME/({0:b}NAME+{0:c}NAME))"},
                      FormCase{"(UMINUS - a)", "-{0:a}NAME"}, FormCase{"(FACTORIAL n -)", "({0:n}NAME)!"},
                      FormCase{"(DEFINE x _)", "{0:x}NAME:_n_u_l_l_"},
                      FormCase{"(EQUALS a b)", "{0:a}NAME\xF7{0:b}NAME"},
                      FormCase{"(GTEQ a b)", "{0:a}NAME\xF2{0:b}NAME"},
                      FormCase{"(MINUS a (MINUS b c))", "{0:a}NAME-({0:b}NAME-{0:c}NAME)"},
                      FormCase{"(TIMES (PLUS a b) c)", "({0:a}NAME+{0:b}NAME)*{0:c}NAME"},
                      FormCase{"(MINUS (MINUS a b) c)", "{0:a}NAME-{0:b}NAME-{0:c}NAME"}));

// Trees built by a translation (no group bits) read back with their values kept.
TEST_F(LegacyEqTest, TranslatedTreesKeepTheirGrouping) {
  set("(SQRT - (PLUS (POWER a 2) (POWER b 2)))");
  region->expression()->type &= ~STICKY_MASK;
  EXPECT_EQ(round_trip(), "(SQRT - (PLUS (POWER a 2) (POWER b 2)))");
  set("(DIVIDE (PLUS a b) c)");
  region->expression()->type &= ~STICKY_MASK;
  EXPECT_EQ(round_trip(), "(DIVIDE (PLUS a b) c)");
}

// An integral built by a translation (without group bits) or typed, and a range sum with the
// group bits both give it, read back by the worksheet reader as they were; an operand the user put in parentheses
// keeps them.
TEST_F(LegacyEqTest, IntegralsAndRangeSumsReadBackWhole) {
  struct Row {
    const char* tree;
    bool grouped_only;  // only with the group bits on the top node
  };
  const Row rows[] = {
      {"(INTEGRAL (BIND 0 3) (BIND t (PAIR exp (PARENS - (UMINUS - (POWER t 2))))))", false},
      {"(INTEGRAL (BIND 0 L) (BIND t (PAIR M (PARENS - t))))", false},
      {"(SUM (RANGE (EQUALS k 1) 10) (TIMES k k))", true},
      {"(SUM (RANGE (EQUALS k 1) 10) (PARENS - (PLUS k 1)))", true},
      {"(PROD (RANGE (EQUALS k 1) 4) k)", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tree);
    for (bool grouped : {true, false}) {
      if (!grouped && row.grouped_only) continue;
      set(row.tree);
      if (grouped)
        region->expression()->type |= STICKY_MASK;
      else
        region->expression()->type &= ~STICKY_MASK;
      round_trip();
      // The worksheet reader's repair after every equation.
      other->remove_parens(other->get_eqn());
      EXPECT_EQ(print_tree(other->expression()), row.tree) << "body: " << written();
    }
  }
}

// A tree that typing would regroup reads back with its value kept.
TEST_F(LegacyEqTest, RegroupedOperandsKeepTheirValue) {
  set("(MINUS a (MINUS b c))");
  EXPECT_EQ(round_trip(), "(MINUS a (PARENS - (MINUS b c)))");
  set("(DIVIDE (TIMES a b) (TIMES c d))");
  // A division delimits its operands itself.
  EXPECT_EQ(round_trip(), "(DIVIDE (TIMES a b) (TIMES c d))");
}

TEST_F(LegacyEqTest, NameStylesAndBareNumbers) {
  set("(PLUS x 2)");
  region->expression()->left->font_style = 12;
  region->expression()->right->font_style = 1;
  EXPECT_EQ(spelt(written()), "{12:x}NAME+2");
  region->expression()->right->font_style = 4;
  EXPECT_EQ(spelt(written()), "{12:x}NAME+{4}2");
  EXPECT_EQ(round_trip(), "(PLUS x 2)");
  EXPECT_EQ(other->expression()->left->font_style, 12);
  EXPECT_EQ(other->expression()->right->font_style, 4);
}

TEST_F(LegacyEqTest, MatrixElementsFollowTheirDimensions) {
  type("M:{Matrix 2 3}1{Tab}2{Tab}3{Tab}4{Tab}5{Tab}6");
  const std::string body = spelt(written());
  EXPECT_NE(body.find("{2,3}"), std::string::npos) << body;
  EXPECT_EQ(std::count(body.begin(), body.end(), kLegacyElementMark), 6) << body;
  EXPECT_EQ(round_trip(), tree());
  const ::tree* matrix = other->expression()->right->right;
  ASSERT_NE(matrix, nullptr);
  EXPECT_EQ(matrix->kind(), nk::INARRAY);
  EXPECT_EQ(matrix_rows(matrix), 2);
  EXPECT_EQ(matrix_cols(matrix), 3);
}

TEST_F(LegacyEqTest, DisabledRegionKeepsItsMark) {
  type("x:2");
  region->set_inhibit(true);
  const std::string body = written();
  ASSERT_FALSE(body.empty());
  EXPECT_EQ(body[0], kLegacyDisabledMark);
  EXPECT_EQ(round_trip(), "(DEFINE x 2)");
  EXPECT_NE(other->get_inhibit(), 0);
}

// A string keeps its own form, its kind code and its quoted text: a file name too (as a name
// the reader would give it an extension of its choosing), the empty one, one with a brace, one
// longer than a record, each read back as it was.
TEST_F(LegacyEqTest, StringsKeepTheirOwnFormAndReadBackAlike) {
  const std::string long_text = "\"" + std::string(600, 'w') + "\"";
  const struct {
    std::string tree;
    std::string body;  // empty: not checked
  } rows[] = {
      {"(PAIR READPRN (PARENS - \"data.prn\"))", "{0:READPRN}NAME({90}\x1B\"data.prn\")"},
      {"(PAIR READ (PARENS - \"data\"))", ""},
      {"(DEFINE s \"a}b\")", "{0:s}NAME:{90}\x1B\"a}b\""},
      {"(DEFINE s \"\")", "{0:s}NAME:{90}\x1B\"\""},
      {"(COMPUTE \"hello\" _)", ""},
      {"(DEFINE s " + long_text + ")", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.tree);
    set(row.tree.c_str());
    if (!row.body.empty()) EXPECT_EQ(spelt(written()), row.body);
    EXPECT_EQ(spelt(written(true)), spelt(written()));
    EXPECT_EQ(round_trip(), tree()) << "body: " << written();
  }
}

// A string the text cannot hold (a line end, the end mark) is refused, never written cut.
TEST_F(LegacyEqTest, StringWithALineEndIsNotWritten) {
  for (const char* text : {"\"a\nb\"", "\"a\x11" "b\""}) {
    set("(DEFINE s \"x\")");
    ::tree* s = region->expression()->right;
    set_node_text(s, text);
    RecordFilePtr f = begun_memory_record_file();
    EXPECT_EQ(write_legacy_equation(*region, f.get(), false), 0);
  }
}

struct ReadCase {
  const char* what;
  const char* body;
  const char* tree;
};

class LegacyEqReads : public LegacyEqTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LegacyEqReads, ReplaysTheBody) { EXPECT_EQ(read_text(GetParam().body), GetParam().tree) << GetParam().what; }

INSTANTIATE_TEST_SUITE_P(
    Bodies, LegacyEqReads,
    ::testing::Values(ReadCase{"first record !", "!\n{0:a}NAME+1\x11\n", "(PLUS a 1)"},
                      ReadCase{"placeholder", "{0:x}NAME:_n_u_l_l_\x11\n", "(DEFINE x _)"},
                      ReadCase{"operator placeholder code", "{0:a}NAME{53}\x1B{0:b}NAME\x11\n", "(TIMES a b)"},
                      ReadCase{"sticky parentheses of a name", "({0:a}NAME)!\x11\n", "(FACTORIAL a -)"},
                      ReadCase{"sticky parentheses of a sum", "({0:a}NAME+{0:b}NAME)!\x11\n",
                               "(FACTORIAL (PLUS a b) -)"},
                      ReadCase{"parentheses inside the sticky ones", "(({0:a}NAME+{0:b}NAME))!\x11\n",
                               "(FACTORIAL (PARENS - (PLUS a b)) -)"},
                      ReadCase{"record boundary inside the stream", "{0:a}NAME+\n{0:b}NAME\x11\n", "(PLUS a b)"},
                      ReadCase{"answer slot of a symbolic evaluation", "{0:a}NAME{63}\x1B{0}?_n_u_l_l_\x11\n",
                               "(SOLVE a (OVALUE - _))"},
                      ReadCase{"integral", "(0&3`{0:x}NAME&{0:t}NAME)=\x11\n",
                               "(COMPUTE (INTEGRAL (BIND 0 3) (BIND t x)) _)"},
                      ReadCase{"answer slot of a spreadsheet", "{0:a}NAME={5 0 0 100 50 3 2}?_n_u_l_l_\x11\n",
                               "(COMPUTE a (OVALUE (ODISP) _))"},
                      ReadCase{"no end mark", "{0:a}NAME+{0:b}NAME", "(PLUS a b)"},
                      ReadCase{"empty argument list", "{0:k}NAME()={0}?_n_u_l_l_\x11\n", "(COMPUTE (PAIR k (PARENS)) (OVALUE - _))"},
                      ReadCase{"empty argument list alone", "{0:k}NAME()\x11\n", "(PAIR k (PARENS))"},
                      ReadCase{"argument placeholder", "{0:k}NAME(_n_u_l_l_)\x11\n", "(PAIR k (PARENS - _))"},
                      ReadCase{"empty body", "", "_"},
                      ReadCase{"integral marker without a bind", "`{0:a}NAME\x11\n", "_"}),
    [](const ::testing::TestParamInfo<ReadCase>& i) {
      std::string n = i.param.what;
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

TEST_F(LegacyEqTest, UnexpectedWordAfterANamedTextIsNotedAndKept) {
  LegacyEquationRead r;
  EXPECT_EQ(read_text("{12:alpha}NAMX\x11\n", &r), "NAMX");
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0], "INTERNAL: unexpected name when reading file");
  EXPECT_EQ(read_text("{44}b\x11\n", &r), "b");
  ASSERT_EQ(r.notes.size(), 1u);
  EXPECT_EQ(r.notes[0], "unexpected font when reading file");
}

TEST_F(LegacyEqTest, UnreadPictureEndsTheEquationWithItsError) {
  LegacyEquationRead r;
  read_text("{0:a}NAME+{61}\x1B\x01\x02\x03\x11\n", &r);
  EXPECT_TRUE(r.ended);
  EXPECT_NE(other->erron(), false);
}

TEST_F(LegacyEqTest, LongBraceTextsAreCut) {
  const std::string name(600, 'q');
  EXPECT_EQ(read_text("{0:" + name + "}NAME\x11\n"), name.substr(0, 253));
}

TEST_F(LegacyEqTest, TooManyOpenBindsAreCutOff) {
  std::string body;
  for (int i = 0; i < 300; ++i) body += "{0:a}NAME&";
  body += "{0:b}NAME\x11\n";
  LegacyEquationRead r;
  read_text(body, &r);
  EXPECT_EQ(r.ok, 1);
  EXPECT_FALSE(r.ended);
}

}  // namespace

namespace {

// Files of the old character set: the old Greek codes are Greek letters (each marked by the
// backslash the Greek command puts before it); in newer files the same bytes are plain name
// characters. The old Greek style makes every letter of a symbol name Greek, not a number's.
TEST_F(LegacyEqTest, OldGreekCodesBecomeGreekLetters) {
  const struct {
    unsigned version;
    const char* body;
    const char* tree;
  } rows[] = {
      {20000, "\xE0+{0:b}NAME\x11\n", "(PLUS \\a b)"},
      {30002, "x\xE1\xEC\x11\n", "x\\b\\\xA5"},
      {20000, "{3}ab+{3}12\x11\n", "(PLUS \\a\\b 12)"},
      {304020000, "\xE0\xE1\x11\n", "\xE0\xE1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.body);
    set_legacy_body_version(row.version);
    EXPECT_EQ(read_text(row.body), row.tree);
  }
  set_legacy_body_version(20000);
  read_text("{3}ab\x11\n");
  const int greek = doc->font_styles().convert_30_greek_font();
  EXPECT_EQ(other->expression()->font_style, greek);
}

}  // namespace

namespace {

// Texts whose replay leaves a tree of the wrong shape are refused as damaged: a definition whose
// value a surface took as its own operand, kind codes that leave their operands empty.
TEST_F(LegacyEqTest, TreesOfTheWrongShapeAreRefused) {
  for (const char* body : {"b:{57}\x1B\x11", "{89}\x1B{20}\x1B{70}\x1B{34}\x1B{13}\x1B{54}\x1B:@\x11"}) {
    LegacyEquationRead r;
    read_text(body, &r);
    EXPECT_TRUE(r.malformed) << body;
    EXPECT_EQ(r.ok, 0) << body;
  }
  LegacyEquationRead sound;
  EXPECT_EQ(read_text("{0:b}NAME:1\x11", &sound), "(DEFINE b 1)");
  EXPECT_FALSE(sound.malformed);
  EXPECT_EQ(sound.ok, 1);
}

}  // namespace
