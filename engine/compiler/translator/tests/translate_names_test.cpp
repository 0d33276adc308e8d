// Names resolved through the environment: values, function values and their implicit-argument
// wrappers, symbolic twins, marked names, united values and big numbers.
#include <deque>
#include <string>

#include "compiler/name_marks.h"
#include "core/builtin_lookup.h"
#include "translator_fixture.h"
#include "values/constants.h"

namespace translator_test {
namespace {

// A pack record of the given arity with the given implicit arguments.
struct PackFunction {
  stsType types[4] = {{Any, 0}, {Any, 0}, {Any, 0}, {Any, 0}};
  sTypelist explicit_args{0, types};
  sFunctionInfo info{nullptr, &explicit_args, {Any, 0}, 0};
};

class Names : public TranslatorTest {
 protected:
  // A function value named `name` of `arity` arguments whose last ones are the hidden names.
  Anyval* function(const char* name, int arity, std::initializer_list<const char*> hidden) {
    PackFunction& pack = packs_.emplace_back();
    pack.explicit_args.arity = arity;
    pack.info.explicit_args = &pack.explicit_args;
    pack.explicit_args.thelist = pack.types;
    sXfnFuncInfo record{};
    record.fun_info = &pack.info;
    record.english_name = aString::mk(gc(), name);
    Cons* names = nullptr;
    for (auto it = std::rbegin(hidden); it != std::rend(hidden); ++it)
      names = Cons::mk(gc(), value(aIdentifier::mk(gc(), *it)), names);
    record._hidden_args = names;
    return value(aFunction::mk(gc(), record, nullptr));
  }

  std::deque<PackFunction> packs_;  // signatures only, no values
};

TEST_F(Names, EnvironmentValuesReplaceNames) {
  bind("x", value(aString::mk(gc(), "five")));
  bind("f-f-", function("f", 1, {}));
  EXPECT_EQ(body("(f x)"), "(%apply (%function \"f\") \"five\")");
  EXPECT_EQ(free_names("(f x)"), "");
  // A local of the same name wins.
  EXPECT_EQ(body("(-lambda (x) x)"), "(%lambda (x) x)");
  // The name in value position is not the name in function position.
  EXPECT_EQ(body("(-FUNC_LITERAL x)"), "x-f-");
  EXPECT_EQ(body("f"), "f");
}

TEST_F(Names, EnvFormLooksNamesUpInItsEnvironment) {
  bind("y", value(aString::mk(gc(), "outer y")));
  Cons* inner = Cons::mk(
      gc(), value(aList::mk(gc(), Cons::mk(gc(), value(aString::mk(gc(), "x")),
                                           Cons::mk(gc(), value(aString::mk(gc(), "inner x")), nullptr)),
                            0)),
      nullptr);
  Anyval* env = make_table_env(gc(), inner);
  // (-plus (-ENV env (-plus x y)) (-plus x y)): inside the form its environment alone answers.
  auto env_form = [&](Anyval* e, const char* text) {
    return value(aList::mk(
        gc(), Cons::mk(gc(), value(aIdentifier::mk(gc(), "-ENV")),
                       Cons::mk(gc(), e, Cons::mk(gc(), request(text), nullptr))),
        0));
  };
  Anyval* source = value(aList::mk(
      gc(), Cons::mk(gc(), value(aIdentifier::mk(gc(), "-plus")),
                     Cons::mk(gc(), env_form(env, "(-plus x y)"),
                              Cons::mk(gc(), request("(-plus x y)"), nullptr))),
      0));
  Anyval* program = compiled(source);
  ASSERT_TRUE(program != nullptr && program->type == Lam);
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(program)->_body),
            "(%apply -plus-f- (%apply -plus-f- \"inner x\" y) (%apply -plus-f- x \"outer y\"))");
  // A lambda compiled without an environment carries none: the current one answers.
  program = compiled(env_form(nullptr, "(-plus x y)"));
  ASSERT_TRUE(program != nullptr && program->type == Lam);
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(program)->_body), "(%apply -plus-f- x \"outer y\")");
  // Anything else is no environment.
  program = compiled(env_form(value(aString::mk(gc(), "env")), "x"));
  ASSERT_TRUE(program != nullptr && program->type == Lam);
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(program)->_body), "<bad global env>");
}

TEST_F(Names, SymbolicTwins) {
  bind("x-s-", value(aIdentifier::mk(gc(), "x")));  // an undefined name's twin: stays free
  bind("y-s-", value(aString::mk(gc(), "y value")));
  EXPECT_EQ(body("(-SYMBOLIC_EVAL (-sequence (x y)))"), "(%symeval 1 (%sequence x-s- \"y value\"))");
  EXPECT_EQ(free_names("(-SYMBOLIC_EVAL x)"), "x-s-");
}

TEST_F(Names, ImplicitArgumentWrappers) {
  bind("g-f-", function("g", 3, {"TOL"}));
  EXPECT_EQ(body("(g a b)"),
            "(%apply (%lambda (-templocal1 -templocal2) (%apply (%function \"g\") -templocal1 "
            "-templocal2 TOL) :flags 0x4) a b)");
  // The next wrapper takes the counter's next numbers.
  EXPECT_EQ(body("(-FUNC_LITERAL g)"),
            "(%lambda (-templocal3 -templocal4) (%apply (%function \"g\") -templocal3 "
            "-templocal4 TOL) :flags 0x4)");
  // In symbolic mode the wrapper calls the function by its name.
  bind("g-s--f-", function("g", 2, {"ORIGIN", "TOL"}));
  EXPECT_EQ(body("(-SYMBOLIC_EVAL (g))"),
            "(%symeval 1 (%apply (%lambda () (%apply (%symexpr \"g\") ORIGIN-s- TOL-s-) :flags "
            "0x4)))");
  // Without implicit arguments, or of arity 0, the function value itself.
  bind("h-f-", function("h", 2, {}));
  EXPECT_EQ(body("(h a b)"), "(%apply (%function \"h\") a b)");
  bind("k-f-", function("k", 0, {"TOL"}));
  EXPECT_EQ(body("(k)"), "(%apply (%function \"k\"))");
}

TEST_F(Names, EscapeSymbolIsNotAFunctionInSymbolicMode) {
  bind("\\e-s--f-", function("\\e", 2, {"ORIGIN"}));
  Cons* cells = Cons::mk(gc(), value(aIdentifier::mk(gc(), "\\e")),
                         Cons::mk(gc(), value(aIdentifier::mk(gc(), "i")), nullptr));
  Anyval* call = value(aList::mk(gc(), cells, 0));
  Anyval* source = value(aList::mk(
      gc(), Cons::mk(gc(), value(symbolic_eval_sUnIdent), Cons::mk(gc(), call, nullptr)), 0));
  Anyval* program = compiled(source);
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(program)->_body),
            "(%symeval 1 (%apply \\e-s--f- i-s-))");
}

TEST_F(Names, UnresolvedNamesCarryTheirMarksInOrder) {
  EXPECT_EQ(body("(-RANGE_LOOP_PROTECT (i) (-RAW_ERROR (-MATRIX_DEF (-SYMBOLIC_EVAL (f i n)))))"),
            "(%symeval 1 (%apply f-s--f--rf--re--md- i-s--rf--re--md- n-s--rf--re--md-))");
  // Names in the set are compared with their marks: "i-s-" is not "i".
  EXPECT_EQ(body("(-RANGE_LOOP_PROTECT (i) (f i))"), "(%apply f-f--rf- i-r-)");
  // Flags are restored after their form.
  EXPECT_EQ(body("(-sequence ((-RAW_ERROR a) a (-RANGE_LOOP_PROTECT b) b))"),
            "(%sequence a-re- a b-r- b)");
}

TEST_F(Names, UnitedValuesAndBigNumbers) {
  Anyval* unit_name = value(aIdentifier::mk(gc(), "m"));
  Anyval* number = value(aIdentifier::mk(gc(), "v"));
  Anyval* united = value(aUnitedValue::mk(gc(), unit_name, number));
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(compiled(united))->_body), "v");
  set_engine_initialised(true);
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(compiled(united))->_body), "(%united v m)");
  EXPECT_EQ(free_names("(%pair a b)"), "b a");
  set_engine_initialised(false);

  Anyval* big = value(aBigComplex::mk(gc(), aString::mk(gc(), "1.5"), aString::mk(gc(), "-2")));
  const sAnyval* translated = as<sLambda>(compiled(big))->_body;
  EXPECT_EQ(ts::testing::core_text(translated), "(%symswitch (%big (%pair \"1.5\" \"-2\") 1.5-2i) 1.5-2i)");
  EXPECT_EQ(as<sPair>(translated)->_first, big);
  Anyval* huge = value(aBigComplex::mk(gc(), aString::mk(gc(), "1e999"), nullptr));
  EXPECT_EQ(ts::testing::core_text(as<sLambda>(compiled(huge))->_body),
            "(%symswitch (%big (%pair \"1e999\" null) inf) <overflow>)");
}

TEST_F(Names, DuringClosureCompilationBuiltInsComeFromTheFunctionManager) {
  bind("x", value(aString::mk(gc(), "ignored")));
  set_closure_compilation_in_progress(true);
  Anyval* translated = compiler_->translate(request("(sin x)"));
  set_closure_compilation_in_progress(false);
  ASSERT_EQ(translated->type, App);
  const sAnyval* f = as<sApply>(translated)->_f;
  ASSERT_EQ(f->type, Fun);
  EXPECT_STREQ(as<sFunction>(f)->data.english_name->data.val, "sin");
  EXPECT_EQ(ts::testing::core_text(as<sApply>(translated)->_a->_hd), "x")
      << "no environment and no marks while the closure compiler runs";
  reset_builtin_lookup();
}

TEST(NameMarks, AddAndStrip) {
  ItsAllocator* gc = ts::testing::test_collector();
  EXPECT_STREQ(add_mark(gc, "x", NameMark::rhs), "x-rhs-");
  EXPECT_STREQ(strip_mark(gc, "f-f-", NameMark::f), "f");
  EXPECT_STREQ(strip_mark(gc, "-f-", NameMark::f), "");
  const char* plain = "f";
  EXPECT_EQ(strip_mark(gc, plain, NameMark::f), plain) << "unchanged text is the same pointer";
  const char* rf = "k-rf-";
  EXPECT_EQ(strip_mark(gc, rf, NameMark::r), rf) << "ends with \"rf-\", not with \"-r-\"";

  aIdentifier* id = aIdentifier::mk(gc, "a-md--rf-", 42);
  Anyval* unmarked = unmark_reported_name(gc, value(id));
  EXPECT_STREQ(as<aIdentifier>(unmarked)->name(), "a-md-") << "-md- is stripped before -rf-";
  EXPECT_EQ(as<sIdentifier>(unmarked)->_error, 42);
  EXPECT_STREQ(as<aIdentifier>(unmark_reported_name(gc, value(aIdentifier::mk(gc, "b-rf--md-"))))
                   ->name(),
               "b");
  aIdentifier* marked = add_mark(gc, id, NameMark::s);
  EXPECT_STREQ(marked->name(), "a-md--rf--s-");
  EXPECT_EQ(marked->_error, 42);
  Anyval* number = value(sComplexTwo);
  EXPECT_EQ(add_mark_to_value(gc, number, NameMark::s), number);
  EXPECT_EQ(strip_mark_from_value(gc, number, NameMark::r), number);
}

// A mark comes off only when the text ends with all of it; an unmarked text is looked up as
// it is, a marked one through a copy without its marks, taken off in the order given.
TEST(NameMarks, UnmarkedLengthsAndLookupTexts) {
  struct Case {
    const char* text;
    NameMark mark;
    size_t length;
  };
  const Case cases[] = {
      {"x-f-", NameMark::f, 1},      {"-f-", NameMark::f, 0},     {"f-", NameMark::f, 2},
      {"x-rf-", NameMark::f, 5},     {"xf-", NameMark::f, 3},     {"x--", NameMark::f, 3},
      {"x-rf-", NameMark::rf, 1},    {"x-rhs-", NameMark::rhs, 1}, {"x-hs-", NameMark::rhs, 5},
      {"", NameMark::s, 0},          {"x", NameMark::s, 1},       {"-plus-f--rf-", NameMark::rf, 8},
  };
  for (const Case& c : cases)
    EXPECT_EQ(unmarked_length(c.text, c.mark), c.length) << c.text << " " << mark_text(c.mark);

  ItsAllocator* gc = ts::testing::test_collector();
  const char* plain = "x12";
  EXPECT_EQ(UnmarkedName(gc, plain, {NameMark::f}).text(), plain) << "the very text";
  EXPECT_STREQ(UnmarkedName(gc, "-plus-f--rf-", {NameMark::rf, NameMark::f}).text(), "-plus");
  EXPECT_STREQ(UnmarkedName(gc, "-plus-f--rf-", {NameMark::f, NameMark::rf}).text(), "-plus-f-");
  const std::string longer = std::string(80, 'n') + "-f-";
  EXPECT_EQ(UnmarkedName(gc, longer.c_str(), {NameMark::f}).text(), std::string(80, 'n'));
}

}  // namespace
}  // namespace translator_test
