#include "bridge_fixture.h"

#include "testsupport/value_text.h"
#include "values/embedded.h"

namespace symbridge::testing {
namespace {

std::string text(const sString* s) { return s && s->data.val ? s->data.val : ""; }

}  // namespace

std::string show(const sAnyval* v) {
  if (v == nullptr) return "null";
  switch (v->type) {
    case BigComplex: {
      const auto* texts = as<sPair>(as<sPair>(v)->_first);
      std::string out = "#" + text(as<sString>(texts->_first));
      if (texts->_second) out += "+" + text(as<sString>(texts->_second)) + "i";
      return out;
    }
    case SymExpr: return "'" + std::string(as<sSymbolicExpression>(v)->data.val) + "'";
    case Ass: return "(= " + show(as<sLocalAssign>(v)->_lhs) + " " + show(as<sLocalAssign>(v)->_rhs) + ")";
    case Rng: return "(.. " + show(as<sRange>(v)->_initial) + " " + show(as<sRange>(v)->_final) + ")";
    case APair: return "{" + show(as<sPair>(v)->_first) + " . " + show(as<sPair>(v)->_second) + "}";
    case List: {
      std::string out = "(";
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
        if (c != as<sList>(v)->_list) out += " ";
        out += show(c->_hd);
      }
      return out + ")";
    }
    default: return ts::testing::show(v);
  }
}

aLambda* named_lambda(ts::testing::LambdaEngine& engine, const std::vector<const char*>& params,
                      ts::testing::LambdaEngine::Body body) {
  aLambda* l = engine.lambda(static_cast<int>(params.size()), std::move(body));
  Cons* chain = nullptr;
  for (auto it = params.rbegin(); it != params.rend(); ++it)
    chain = Cons::mk(gc(), reinterpret_cast<Anyval*>(aIdentifier::mk(gc(), *it)), chain);
  l->_bvs = chain;
  return l;
}

aLambda* symbolic_lambda(ts::testing::LambdaEngine& engine, const std::vector<const char*>& params,
                         const std::string& pattern) {
  return named_lambda(engine, params, [pattern](ItsAllocator* gc, std::span<Anyval* const> args) {
    std::string out = pattern;
    for (size_t i = 0; i < args.size(); ++i) {
      const std::string mark = "{" + std::to_string(i) + "}";
      const std::string arg =
          args[i] && args[i]->type == SymExpr ? as<sSymbolicExpression>(args[i])->data.val : "?";
      for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + arg.size()))
        out.replace(at, mark.size(), arg);
    }
    return reinterpret_cast<Anyval*>(aSymbolicExpression::mk(gc, out.c_str(), 0));
  });
}

}  // namespace symbridge::testing
