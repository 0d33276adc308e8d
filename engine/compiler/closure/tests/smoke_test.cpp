#include "closure_fixture.h"

namespace closure_test {
namespace {

using Smoke = ClosureTest;

TEST_F(Smoke, Stages) {
  for (const char* r : {"(-plus 1 2)", "(-plus x 1)", "(-lambda (a b) (-plus a b))"}) {
    Stages s = stages(core(r));
    std::printf("%s\n form %s\n cps %s\n simp %s\n", r, s.form.c_str(), s.continuation.c_str(),
                s.simplified.c_str());
  }
}

TEST_F(Smoke, Run) {
  Anyval* p = compiled("(-plus x 1)");
  std::printf("compiled %s\n", text(p).c_str());
  std::printf("result %s\n", text(run(p, {num(2)})).c_str());
}

}  // namespace
}  // namespace closure_test
