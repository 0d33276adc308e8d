// Compiled programs back to their S-expressions.
#include "cengxfn/decompile.h"
#include "cengxfn_fixture.h"
#include "values/identifier_tables.h"

namespace cengxfn_test {
namespace {

class Decompile : public CengxfnTest {
 protected:
  Anyval* function(const char* name_text) {
    sXfnFuncInfo record{};
    record.english_name = aString::mk(gc(), name_text);
    return value(aFunction::mk(gc(), record, nullptr));
  }
  Cons* cells(std::initializer_list<Anyval*> items) {
    Cons* c = nullptr;
    for (auto it = items.end(); it != items.begin();) c = Cons::mk(gc(), *--it, c);
    return c;
  }
  Anyval* apply(Anyval* f, std::initializer_list<Anyval*> args) {
    return value(aApply::mk(gc(), f, cells(args), 0));
  }
};

TEST_F(Decompile, ProgramForms) {
  Anyval* x = name("x");
  Anyval* body = value(aSequence::mk(gc(), cells({apply(function("f"), {x}), value(aBreak::mk(gc()))})));
  Anyval* lambda = value(aLambda::mk(gc(), cells({x}), body, nullptr, nullptr, 1, 0, 0u, nullptr));
  EXPECT_EQ(show(DeCompile(gc(), lambda)), "(-lambda (x) (-sequence ((f x) -break)))");

  Anyval* clause = value(aPair::mk(gc(), apply(function("g"), {x}), number(1)));
  Anyval* no_otherwise = value(aIfBlock::mk(gc(), cells({clause}), value(not_available_sUnIdent)));
  EXPECT_EQ(show(DeCompile(gc(), no_otherwise)), "(-ifblock ({(g x) . 1}))");
  Anyval* with_otherwise = value(aIfBlock::mk(gc(), cells({clause}), number(2)));
  EXPECT_EQ(show(DeCompile(gc(), with_otherwise)), "(-ifblock ({(g x) . 1}) 2)");

  Anyval* loop = value(aFor::mk(gc(), x, name("r"), value(aContinue::mk(gc())), number(1)));
  EXPECT_EQ(show(DeCompile(gc(), loop)), "(-for x r -continue)");
  EXPECT_EQ(show(DeCompile(gc(), value(aWhile::mk(gc(), x, number(1))))), "(-while x 1)");
  EXPECT_EQ(show(DeCompile(gc(), value(aLocalAssign::mk(gc(), x, number(3))))), "(-localassign x 3)");
  Anyval* subscript = value(aSubscript::mk(gc(), name("m"), cells({number(1), x}), 0));
  EXPECT_EQ(show(DeCompile(gc(), subscript)), "(-SUBSCRIPT m (1 x))");
  Anyval* literal = value(aEvalLiteral::mk(gc(), apply(function("h"), {})));
  EXPECT_EQ(show(DeCompile(gc(), literal)), "(h)");
  Anyval* n = number(4);
  EXPECT_EQ(DeCompile(gc(), n), n);
}

TEST_F(Decompile, ApplicationsKeepTheirErrorWord) {
  Anyval* a = value(aApply::mk(gc(), function("f"), cells({number(1)}), 77));
  Anyval* d = DeCompile(gc(), a);
  EXPECT_EQ(show(d), "(f 1)");
  EXPECT_EQ(as<sList>(d)->_error, 77);
}

TEST_F(Decompile, ChainedComparisonsNest) {
  Anyval* ops = apply(function("-mkList"), {name("-lthan"), name("-LTEQ")});
  Anyval* chain = apply(function("-EvalBoolSequence"), {ops, number(1), number(2), number(3)});
  EXPECT_EQ(show(DeCompile(gc(), chain)), "(-lthan 1 (-LTEQ 2 3))");
  // A chain whose values do not match its operators is shown as it is.
  Anyval* odd = apply(function("-EvalBoolSequence"), {ops, number(1), number(2)});
  EXPECT_EQ(show(DeCompile(gc(), odd)), "(-EvalBoolSequence (-mkList -lthan -LTEQ) 1 2)");
}

TEST_F(Decompile, KindsThatCannotOccurGiveAnErrorInPlace) {
  sGlobalHandle* handle = nullptr;
  gc()->mkGlobalHandle(&handle, 1);
  handle->type = tGlobalHandle;
  Anyval* sequence = value(aSequence::mk(gc(), cells({number(1), value(handle)})));
  EXPECT_EQ(show(DeCompile(gc(), sequence)), "(-sequence (1 <error: Unrecognized Anyval type>))");
}

}  // namespace
}  // namespace cengxfn_test
