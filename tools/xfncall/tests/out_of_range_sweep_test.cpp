// Every built-in of every pack, called with an infinity, a NaN or a huge number in each data
// argument (a number, and a vector holding it), computes without undefined behaviour: a
// conversion of such an argument to a whole number must be checked first. In a build with the
// undefined-behaviour checker each report it makes is counted here and named with the call.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "builtin_sweep.h"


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

class OutOfRangeSweep : public BuiltinSweep {};

TEST_F(OutOfRangeSweep, NoBuiltinConvertsAnArgumentOutOfRange) {
  std::set<std::string> reported;
  const int swept = sweep([&](const sXfnFuncInfo& record, const std::string& name,
                              const std::vector<std::vector<BaseType>>& shapes, const xfncall::Values& implicit,
                              XfnCallContext& ctx) {
    for (const std::vector<BaseType>& kinds : shapes)
      for (size_t slot = 0; slot < kinds.size(); ++slot)
        for (const double odd : {double{INFINITY}, -double{INFINITY}, double{NAN}, 1e300, -1e300})
          for (bool as_vector : {false, true}) {
            if (as_vector && kinds[slot] == Num) continue;
            if (!as_vector && kinds[slot] == Mat) continue;
            const int before = g_reports;
            xfncall::Values args = arguments(kinds, slot, odd, as_vector, implicit);
            xfncall::call_builtin(record, &ctx, args);
            if (g_reports != before)
              reported.insert(name + " (argument " + std::to_string(slot + 1) + " of " + std::to_string(kinds.size()) +
                              " = " + std::to_string(odd) + (as_vector ? " in a vector" : "") + "): " + g_last_report);
          }
  });
  EXPECT_GT(swept, 250);
  std::string list;
  for (const std::string& s : reported) list += "\n  " + s;
  EXPECT_TRUE(reported.empty()) << reported.size() << " calls met undefined behaviour:" << list;
}

}  // namespace
