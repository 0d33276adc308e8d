// What keeps the engine alive: interruption of an endless loop, machine- and value-stack
// overflow of deep recursion, and memory that stays bounded over many requests.
#define GC_THREADS
#include <gc/gc.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine_fixture.h"
#include "testsupport/gc_stress.h"
#include "valuehelpers/environment.h"

namespace runtime_test {
namespace {

class EngineLimits : public EngineTest {};

TEST_F(EngineLimits, InterruptionEndsAnEndlessLoop) {
  const int32_t loop = append(evaluation("(-while 1 0)"));
  interruption_.stop_after = 3;
  Anyval* v = value(loop);
  EXPECT_EQ(message(v), "interrupted");
  EXPECT_GT(interruption_.queries, 3);
  // An interruption is no value: the next request asks again.
  CENode* node = engine_->resolve(loop);
  EXPECT_FALSE(node->is_value_current());
  // Other requests compute as before.
  interruption_.stop_after = -1;
  EXPECT_EQ(number(append(evaluation("(-plus 2 3)"))), 5);
}

// The state beside each answer comes from what happened to the request, never from the
// answer's text (a worksheet's own error in the words of a state is the region tests' case).
TEST_F(EngineLimits, AnswersCarryTheirState) {
  const struct {
    const char* expression;
    int stop_after;  // the interruption query stops after this many answers; -1 never
    AnswerState state;
    const char* message;
  } cases[] = {
      {"(-plus 1 2)", -1, AnswerState::done, ""},
      {"\"pending\"", -1, AnswerState::done, ""},
      {"(-plus 1 \"a\")", -1, AnswerState::error, nullptr},
      {"(-div 1 0)", -1, AnswerState::error, nullptr},
      {"(-while 1 0)", 3, AnswerState::interrupted, "interrupted"},
  };
  for (const auto& c : cases) {
    interruption_.queries = 0;
    interruption_.stop_after = c.stop_after;
    const int32_t h = append(evaluation(c.expression));
    sAnyval* v = nullptr;
    AnswerState state = AnswerState::queued;
    ASSERT_EQ(engine_->getAnswer(h, &v, &state), S_OK);
    EXPECT_EQ(state, c.state) << c.expression;
    if (c.message != nullptr) EXPECT_EQ(message(shown(v)), c.message) << c.expression;
    // Asked again once the user no longer stops it, a request that was stopped runs anew; the
    // others answer as before.
    interruption_.stop_after = -1;
    if (c.state != AnswerState::interrupted) {
      ASSERT_EQ(engine_->getAnswer(h, &v, &state), S_OK);
      EXPECT_EQ(state, c.state) << c.expression;
    }
    engine_->remove(h, nullptr);
  }
}

// A value asked for while the engine computes another is queued; its value is the queued
// answer's stand-in, and the notice that it is ready follows once the calculation ends.
TEST_F(EngineLimits, AnAnswerAskedForWhileComputingIsQueued) {
  const int32_t e = append(evaluation("(-plus 1 1)"));
  const int32_t other = append(evaluation("7"));
  std::optional<AnswerState> during;
  std::vector<int32_t> ready;
  client_->on_changed = [&](int32_t handle, int32_t status) {
    if (status == REQUEST_VALUE_READY) ready.push_back(handle);
    if (during || handle != e || status != REQUEST_EVALUATING) return;
    sAnyval* v = nullptr;
    AnswerState state = AnswerState::done;
    engine_->getAnswer(other, &v, &state);
    during = state;
  };
  EXPECT_EQ(number(e), 2);
  ASSERT_TRUE(during.has_value());
  EXPECT_EQ(*during, AnswerState::queued);
  EXPECT_NE(std::find(ready.begin(), ready.end(), other), ready.end());
  sAnyval* v = nullptr;
  AnswerState state = AnswerState::queued;
  engine_->getAnswer(other, &v, &state);
  EXPECT_EQ(state, AnswerState::done);
  EXPECT_EQ(real(shown(v)), 7);
}

// f(self, n) = if n then self(self, n - 1) else 0: n + 1 nested calls.
Anyval* countdown_function() {
  Anyval* body = program({
      instruction(OP_TEST_NOT, num(3), reg(4)),
      instruction(OP_MINUS, reg(4), num(1), nullptr, reg(1)),
      value_of(make_call_instruction(gc(), local("p0", 3), cells({local("p0", 3), reg(1)}),
                                     reg(1), 5, 0, 0, 0)),
      instruction(OP_RETURN, reg(1)),
  });
  return value_of(lambda(2, 1, body));
}

// The countdown of n evaluated by the engine's evaluator component with self and n bound in
// its environment.
Anyval* evaluate_countdown(CCoreComputeEng* engine, double n) {
  Anyval* f = countdown_function();
  Cons* bindings = cells({value_of(aList::mk(gc(), cells({id("p0"), f}), 0)),
                          value_of(aList::mk(gc(), cells({id("p1"), num(n)}), 0))});
  sAnyval* inputs[2] = {f, make_table_env(gc(), bindings)};
  sAnyval* out = nullptr;
  EXPECT_EQ(engine->Eval(nullptr, 2, inputs, &out), S_OK);
  return static_cast<Anyval*>(out);
}

TEST_F(EngineLimits, DeepRecursionEndsInStackOverflow) {
  EXPECT_EQ(message(evaluate_countdown(engine_.Get(), 1e6)), "stack overflow");
  EXPECT_EQ(real(evaluate_countdown(engine_.Get(), 10)), 0);
  EXPECT_EQ(number(append(evaluation("(-plus 2 3)"))), 5);
}

// Runs `work` on a thread, registered with the collector, whose machine stack has `bytes`.
template <class F>
void on_thread_with_stack(size_t bytes, F work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  const auto run = [](void* f) -> void* {
    (*static_cast<F*>(f))();
    return nullptr;
  };
  ASSERT_EQ(GC_pthread_create(&thread, &attr, run, &work), 0);
  GC_pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// The depth of user function calls is the engine's stated limit, also on a thread whose own
// machine stack holds only a few hundred calls: evaluations run on a stack of their own.
TEST_F(EngineLimits, RecursionReachesTheStatedDepthOnASmallThreadStack) {
  Anyval* deepest = nullptr;
  Anyval* beyond = nullptr;
  Anyval* after = nullptr;
  on_thread_with_stack(256 * 1024, [&] {
    deepest = evaluate_countdown(engine_.Get(), Execute::MAX_CALL_DEPTH - 1);
    beyond = evaluate_countdown(engine_.Get(), Execute::MAX_CALL_DEPTH);
    after = evaluate_countdown(engine_.Get(), 3);
  });
  EXPECT_EQ(text(deepest), "0") << "the deepest recursion the engine allows";
  EXPECT_EQ(message(beyond), "stack overflow") << "one call deeper";
  EXPECT_EQ(text(after), "0") << "the engine goes on";
}

// The function and environment of an evaluation are held by its caller alone: collections
// made on the evaluation stack still see them.
TEST_F(EngineLimits, CollectionsDuringAnEvaluationKeepWhatItsCallerHolds) {
  ts::testing::ScopedGcStress stress(1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(text(evaluate_countdown(engine_.Get(), 300)), "0");
}

TEST_F(EngineLimits, MachineStackOverflowIsCaughtWithoutSignals) {
  // Each run of a deeply nested chain of evaluations leaves less machine stack; an evaluator
  // used on a thread with a small stack reaches the limit before the value stack does.
  std::string first, second;
  on_thread_with_stack(1024 * 1024, [&] {
    Execute e(nullptr, gc(), nullptr, nullptr, nullptr, nullptr, 0, 4, nullptr, nullptr,
              64 * 1024, 64 * 1024 * 1024);
    Anyval* f = countdown_function();
    sAnyval* out = nullptr;
    e.EvalLambdaByRef(as<sLambda>(f), cells({f, num(1e6)}), &out);
    first = message(out);
    e.EvalLambdaByRef(as<sLambda>(f), cells({f, num(5)}), &out);
    second = std::to_string(real(out));
  });
  EXPECT_EQ(first, "stack overflow");
  EXPECT_EQ(second, "0.000000");
}

// Adds `count` requests, reads each and removes it; answers how many of the request values
// the collector may reclaim (their links were cleared after a collection).
__attribute__((noinline)) void churn(CCoreComputeEng* engine, int count, void** links) {
  for (int i = 0; i < count; ++i) {
    sceComputeRequest* request = evaluation("(-plus 1 2)");
    links[i] = request;
    GC_general_register_disappearing_link(&links[i], request);
    int32_t h = 0;
    engine->addAfter(REQUEST_LAST, request, &h);
    sAnyval* v = nullptr;
    engine->getValue(h, &v);
    engine->remove(h, nullptr);
  }
}

TEST_F(EngineLimits, RemovedRequestsAreCollectable) {
  constexpr int COUNT = 100;
  void** links = static_cast<void**>(GC_MALLOC_ATOMIC(COUNT * sizeof(void*)));
  churn(engine_.Get(), COUNT, links);
  GC_gcollect();
  GC_gcollect();
  int cleared = 0;
  for (int i = 0; i < COUNT; ++i) cleared += links[i] == nullptr;
  // Conservative scanning may keep a stray one or two.
  EXPECT_GE(cleared, COUNT - 5);
}

TEST_F(EngineLimits, MemoryStaysBoundedOverManyRequests) {
  ts::testing::ScopedGcStress stress(ts::testing::stress_at_most(10000));  // 100,000 requests
  const int32_t x = append(definition("x", "1"));
  const auto round = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int32_t h = append(evaluation("(-plus x 1)"));
      value(h);
      engine_->remove(h, nullptr);
      if (i % 1000 == 0) engine_->update(x, definition("x", "2"));
    }
    GC_gcollect();
    return GC_get_heap_size();
  };
  round(10000);
  const size_t after_first = round(10000);
  const size_t after_many = round(80000);
  // The collector may grow its heap towards its usual 64 MiB size on a busy machine; what must
  // not happen is growth with the number of requests (a kilobyte kept by each of the 80,000
  // would fail this bound).
  EXPECT_LT(after_many, after_first * 3 / 2 + (72u << 20));
  EXPECT_EQ(order().size(), 1u);
}

}  // namespace
}  // namespace runtime_test
