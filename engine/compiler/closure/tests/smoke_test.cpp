#include "closure_fixture.h"

namespace closure_test {
namespace {

using Smoke = ClosureTest;

TEST_F(Smoke, Run) {
  struct Row { const char* request; std::initializer_list<double> args; };
  const Row rows[] = {
      {"(-plus x 1)", {2}},
      {"(-sequence ((-localassign a 1) (-while (-lthan a 10) (-localassign a (-plus a 1))) a))", {}},
      {"(-sequence ((-localassign s 0) (-for i (-range 1 4) (-localassign s (-plus s i))) s))", {}},
      {"(if (-lthan x 3) 10 20)", {1}},
      {"(if (-lthan x 3) 10 20)", {5}},
      {"(-onerror (-div 1 x) 7)", {0}},
      {"(-onerror (-div 1 x) 7)", {4}},
      {"(-let ((f (-lambda (a) (-mult a a)))) (f x))", {3}},
      {"(-sequence ((-localassign f (-lambda (a) (-plus a x))) (f 5)))", {1}},
      {"(-ifblock (((-lthan x 0) 1) ((-lthan x 10) 2)) 3)", {5}},
  };
  for (const Row& r : rows) {
    Anyval* p = compiled(r.request);
    ts::gc_vector<Anyval*> a;
    for (double d : r.args) a.push_back(num(d));
    Anyval* out = nullptr;
    if (r.args.size() == 0) out = run(p);
    else if (r.args.size() == 1) out = run(p, {a[0]});
    std::printf("%s %s\n  -> %s\n", r.request, text(p).c_str(), text(out).c_str());
    set_closure_optimizer_enabled(false);
    Anyval* q = compiled(r.request);
    Anyval* out2 = r.args.size() == 0 ? run(q) : run(q, {a[0]});
    set_closure_optimizer_enabled(true);
    std::printf("  unopt -> %s\n", text(out2).c_str());
  }
}

}  // namespace
}  // namespace closure_test
