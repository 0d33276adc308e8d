// Sweeps over every built-in of every pack whose explicit arguments all take data (numbers, any
// value, matrices): the fixture loads the packs and an engine for their call-backs, and visits
// each such built-in with the kinds of its arguments (a variable arity as one and as two values)
// and its implicit arguments. Each sweep then calls them with odd values in one argument.
#pragma once

#include <string>
#include <vector>

#include "builtin_call.h"
#include "collector_fixture.h"
#include "implicit_args.h"
#include "testsupport/function_manager.h"
#include "tool_engine.h"
#include "value_make.h"
#include "values/pack_protocol.h"

class BuiltinSweep : public CollectorTest {
 protected:
  Anyval* number(double x) { return xfncall::make_number(gc(), x, 0); }
  Anyval* vector(double middle) { return xfncall::make_matrix(gc(), 3, 1, {number(1), number(middle), number(3)}); }

  // The arguments of one call: `odd` in argument `slot` (as a vector's middle element when
  // `as_vector`), 2 in every other one, then the implicit arguments.
  xfncall::Values arguments(const std::vector<BaseType>& kinds, size_t slot, double odd, bool as_vector,
                            const xfncall::Values& implicit) {
    xfncall::Values args;
    for (size_t i = 0; i < kinds.size(); ++i) {
      const bool here = i == slot;
      const bool vec = kinds[i] == Mat || (here && as_vector);
      const double x = here ? odd : 2;
      args.push_back(vec ? vector(x) : number(x));
    }
    for (Anyval* v : implicit) args.push_back(v);
    return args;
  }

  // visit(record, name, shapes, implicit, context) for each built-in that takes data; the count
  // of built-ins visited.
  template <class Visit>
  int sweep(Visit visit) {
    ts::ComPtr<IFunctionManager> manager;
    EXPECT_EQ(ts::testing::load_function_manager(&manager), S_OK);
    ts::ComPtr<IFunctionContainerN> all;
    if (manager.Get() == nullptr || !SUCCEEDED(manager.QueryInterface(all))) return 0;
    ts::ComPtr<IGarbageCollector> collector;
    EXPECT_EQ(gc()->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector)), S_OK);
    xfncall::ToolEngine engine(collector.Get(), gc(), manager.Get());
    XfnCallContext ctx{gc(), engine.callback()};
    int swept = 0;
    sXfnFuncInfo* record = nullptr;
    for (HRESULT hr = all->GetFirstN(&record); hr == S_OK; hr = all->GetNextN(&record)) {
      const std::string name = record->english_name ? record->english_name->data.val : "";
      xfncall::Values implicit;
      try {
        implicit = xfncall::implicit_args(gc(), record->_hidden_args, {});
      } catch (const xfncall::ImplicitArgError&) {
        continue;
      }
      std::vector<std::vector<BaseType>> shapes;
      if (xfn_is_variable_arity(*record)) {
        shapes = {{Any}, {Any, Any}};
      } else {
        const sTypelist* list = record->fun_info ? record->fun_info->explicit_args : nullptr;
        const int explicit_count = xfn_arity(*record) - static_cast<int>(implicit.size());
        if (list == nullptr || explicit_count <= 0 || list->arity < explicit_count) continue;
        std::vector<BaseType> kinds;
        bool data = true;
        for (int i = 0; i < explicit_count; ++i) {
          const BaseType k = list->thelist[i].myType;
          kinds.push_back(k);
          data = data && (k == Num || k == Any || k == Mat);
        }
        if (!data) continue;
        shapes = {kinds};
      }
      ++swept;
      visit(*record, name, shapes, implicit, ctx);
    }
    return swept;
  }
};
