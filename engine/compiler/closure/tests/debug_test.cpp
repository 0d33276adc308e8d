#include "closure_fixture.h"

namespace closure_test {
namespace {

using Debug = ClosureTest;

TEST_F(Debug, Stages) {
  const char* r = getenv("REQ");
  if (r == nullptr) return;
  if (getenv("NOOPT")) set_closure_optimizer_enabled(false);
  Anyval* c = core(r);
  std::printf("core %s\n", text(c).c_str());
  Stages s;
  try {
    s = stages(c);
  } catch (asn* n) {
    std::printf("thrown %s at %d\n", closure_text(n).c_str(), n->location());
  } catch (const char* t) {
    std::printf("thrown %s\n", t);
  }
  std::printf("%s\n form %s\n cps %s\n simp %s\n", r, s.form.c_str(), s.continuation.c_str(),
              s.simplified.c_str());
}

}  // namespace
}  // namespace closure_test
