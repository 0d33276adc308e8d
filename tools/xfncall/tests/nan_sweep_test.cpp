// Every built-in of every pack, called with NaN in each data argument (a number, and a vector
// holding a NaN), must not answer NaN: it answers an error ("floating point error" as the
// elementary functions do) unless it is one of the few that keep NaN on purpose
// (docs/decisions.md).
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "builtin_sweep.h"
#include "values/embedded.h"

namespace {

// Built-ins that hand a NaN on unchanged on purpose (docs/decisions.md): they copy, select,
// arrange or sort values without computing with them (sorting orders NaNs after every
// number), or pass their argument to the engine, the symbolic side or a unit rule as it is.
const std::set<std::string>& kept_nan() {
  static const std::set<std::string> names = {
      // values copied, selected or arranged
      "Re", "augment", "stack", "reverse", "diag", "sort", "rsort", "-Transpose", "-VCopy",
      "-Idd", "-ValueOf", "-EnsureNotRange", "-ExtendMatrix", "-set_aref1", "-set_aref2",
      "-set_colref", "-set_quill_bit", "-ts_if", "(-lambda (r f) f)", "cpMatrix",
      // unit rules answer an argument's value or unit unchanged
      "-EqDims", "-AbsUnit", "-DimsLikeOptimize", "-LambdaUnitOf", "-ListToUnit",
      // handed to the engine or the symbolic side as a value
      "Evaluate", "CompileAndEval", "-Optimize10", "TranslateSymbolicExpression",
      "TranslateSymbolicExpressionRec", "wrapFunction", "-stupid_idiot_untilcheck",
  };
  return names;
}

// A NaN number of the answer, not an embedded value reference.
bool holds_nan(const Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return false;
  if (v->type == Num) {
    const scalar_val& z = reinterpret_cast<const sComplex*>(v)->data;
    return std::isnan(z.rp) || std::isnan(z.ip);
  }
  if (v->type != Mat) return false;
  const auto* m = reinterpret_cast<const sMatrix*>(v);
  const int64_t n = static_cast<int64_t>(m->data.dims[0]) * m->data.dims[1];
  for (int64_t i = 0; i < n; ++i) {
    if (m->data.rvp != nullptr && std::isnan(m->data.rvp[i]) && !is_embedded(m->data.rvp[i]))
      return true;
    if (m->data.ivp != nullptr && std::isnan(m->data.ivp[i])) return true;
  }
  return false;
}

class NanSweep : public BuiltinSweep {};

TEST_F(NanSweep, NoBuiltinAnswersNaNForANaNArgument) {
  std::set<std::string> answering_nan;
  const int swept = sweep([&](const sXfnFuncInfo& record, const std::string& name,
                              const std::vector<std::vector<BaseType>>& shapes, const xfncall::Values& implicit,
                              XfnCallContext& ctx) {
    for (const std::vector<BaseType>& kinds : shapes) {
      for (size_t slot = 0; slot < kinds.size(); ++slot) {
        for (bool as_vector : {false, true}) {
          if (as_vector && kinds[slot] == Num) continue;
          if (!as_vector && kinds[slot] == Mat) continue;
          xfncall::Values args = arguments(kinds, slot, NAN, as_vector, implicit);
          const Anyval* result = xfncall::call_builtin(record, &ctx, args);
          if (holds_nan(result) && !kept_nan().contains(name))
            answering_nan.insert(name + " (argument " + std::to_string(slot + 1) +
                                 (as_vector ? ", vector" : "") + " of " +
                                 std::to_string(kinds.size()) + ")");
        }
      }
    }
  });
  EXPECT_GT(swept, 250);  // every built-in whose arguments are all data
  std::string list;
  for (const std::string& s : answering_nan) list += "\n  " + s;
  EXPECT_TRUE(answering_nan.empty()) << answering_nan.size() << " answers hold NaN:" << list;
}

}  // namespace
