// Every built-in of every pack, called with an infinity, a NaN or a huge number in each data
// argument (a number, and a vector holding it), computes without undefined behaviour: a
// conversion of such an argument to a whole number must be checked first. In a build with the
// undefined-behaviour checker each report it makes is counted here and named with the call.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "builtin_call.h"
#include "collector_fixture.h"
#include "implicit_args.h"
#include "testsupport/function_manager.h"
#include "tool_engine.h"
#include "value_make.h"
#include "values/pack_protocol.h"

namespace {

int g_reports = 0;
std::string g_last_report;

}  // namespace

// The checker's hook, called once per report (a weak no-op in the checker's runtime; never
// called in a build without it). Its report data is read where the runtime has it.
extern "C" void __ubsan_get_current_report_data(const char**, const char**, const char**, unsigned*, unsigned*,
                                                char**) __attribute__((weak));
extern "C" void __ubsan_on_report() {
  ++g_reports;
  if (__ubsan_get_current_report_data == nullptr) return;
  const char* kind = nullptr;
  const char* message = nullptr;
  const char* file = nullptr;
  unsigned line = 0, column = 0;
  char* address = nullptr;
  __ubsan_get_current_report_data(&kind, &message, &file, &line, &column, &address);
  g_last_report = std::string(file != nullptr ? file : "?") + ":" + std::to_string(line) + ": " +
                  (message != nullptr ? message : "");
}

namespace {

bool takes_odd_data(BaseType kind) { return kind == Num || kind == Any || kind == Mat; }

class OutOfRangeSweep : public CollectorTest {
 protected:
  Anyval* number(double x) { return xfncall::make_number(gc(), x, 0); }
  Anyval* vector(double middle) { return xfncall::make_matrix(gc(), 3, 1, {number(1), number(middle), number(3)}); }
};

TEST_F(OutOfRangeSweep, NoBuiltinConvertsAnArgumentOutOfRange) {
  ts::ComPtr<IFunctionManager> manager;
  ASSERT_EQ(ts::testing::load_function_manager(&manager), S_OK);
  ts::ComPtr<IFunctionContainerN> all;
  ASSERT_TRUE(SUCCEEDED(manager.QueryInterface(all)));
  ts::ComPtr<IGarbageCollector> collector;
  ASSERT_EQ(gc()->QueryInterface(IGarbageCollector::iid, reinterpret_cast<void**>(&collector)), S_OK);
  xfncall::ToolEngine engine(collector.Get(), gc(), manager.Get());
  XfnCallContext ctx{gc(), engine.callback()};

  std::set<std::string> reported;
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
      for (int i = 0; i < explicit_count; ++i) kinds.push_back(list->thelist[i].myType);
      bool data = true;
      for (BaseType k : kinds) data = data && takes_odd_data(k);
      if (!data) continue;
      shapes = {kinds};
    }
    ++swept;
    for (const std::vector<BaseType>& kinds : shapes)
      for (size_t slot = 0; slot < kinds.size(); ++slot)
        for (const double odd : {double{INFINITY}, -double{INFINITY}, double{NAN}, 1e300, -1e300})
          for (bool as_vector : {false, true}) {
            if (as_vector && kinds[slot] == Num) continue;
            if (!as_vector && kinds[slot] == Mat) continue;
            xfncall::Values args;
            for (size_t i = 0; i < kinds.size(); ++i) {
              const bool here = i == slot;
              const bool vec = kinds[i] == Mat || (here && as_vector);
              const double x = here ? odd : 2;
              args.push_back(vec ? vector(x) : number(x));
            }
            for (Anyval* v : implicit) args.push_back(v);
            const int before = g_reports;
            xfncall::call_builtin(*record, &ctx, args);
            if (g_reports != before)
              reported.insert(name + " (argument " + std::to_string(slot + 1) + " of " + std::to_string(kinds.size()) +
                              " = " + std::to_string(odd) + (as_vector ? " in a vector" : "") + "): " + g_last_report);
          }
  }
  EXPECT_GT(swept, 250);
  std::string list;
  for (const std::string& s : reported) list += "\n  " + s;
  EXPECT_TRUE(reported.empty()) << reported.size() << " calls met undefined behaviour:" << list;
}

}  // namespace
