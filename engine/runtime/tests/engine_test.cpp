// The engine object and its request store: handles and reading order, lazy values, change
// propagation seen through the notifications, the queue of calls made while it computes.
#include "engine_fixture.h"

namespace runtime_test {
namespace {

class Engine : public EngineTest {};

TEST_F(Engine, ArithmeticThroughDefinitions) {
  append(definition("x", "2"));
  append(definition("y", "(-mult x 3)"));
  const int32_t e = append(evaluation("(-plus y 1)"));
  EXPECT_EQ(number(e), 7);
}

TEST_F(Engine, ChainRecomputesOnlyWhatTheChangeReaches) {
  const int32_t x1 = append(definition("x1", "1"));
  const int32_t x2 = append(definition("x2", "(-plus x1 1)"));
  const int32_t x3 = append(definition("x3", "(-plus x2 1)"));
  const int32_t other = append(definition("z", "5"));
  const int32_t e = append(evaluation("x3"));
  const int32_t f = append(evaluation("z"));
  EXPECT_EQ(number(e), 3);
  EXPECT_EQ(number(f), 5);
  client_->begun.clear();
  client_->log.clear();
  engine_->update(x1, definition("x1", "10"));
  // Out of date: the readers of x1 down the chain, not z nor its reader.
  for (int32_t h : {x2, x3, e}) {
    const std::string changed = std::to_string(h) + ":0";
    EXPECT_NE(std::find(client_->log.begin(), client_->log.end(), changed), client_->log.end())
        << h;
  }
  for (int32_t h : {other, f}) {
    const std::string changed = std::to_string(h) + ":0";
    EXPECT_EQ(std::find(client_->log.begin(), client_->log.end(), changed), client_->log.end())
        << h;
  }
  EXPECT_EQ(number(e), 12);
  EXPECT_EQ(number(f), 5);
  EXPECT_EQ(client_->begun[x1], 1);
  EXPECT_EQ(client_->begun[x2], 1);
  EXPECT_EQ(client_->begun[x3], 1);
  EXPECT_EQ(client_->begun[e], 1);
  EXPECT_EQ(client_->begun[other], 0);
  EXPECT_EQ(client_->begun[f], 0);
}

TEST_F(Engine, DiamondRecomputesEachDependantOnce) {
  append(definition("a", "1"));
  const int32_t b = append(definition("b", "(-plus a 1)"));
  const int32_t c = append(definition("c", "(-plus a 2)"));
  const int32_t d = append(definition("d", "(-mult b c)"));
  const int32_t e = append(evaluation("d"));
  EXPECT_EQ(number(e), 6);
  client_->begun.clear();
  engine_->update(b, definition("b", "5"));
  EXPECT_EQ(number(e), 15);
  EXPECT_EQ(client_->begun[b], 1);
  EXPECT_EQ(client_->begun[d], 1);
  EXPECT_EQ(client_->begun[e], 1);
  EXPECT_EQ(client_->begun[c], 0);
  // Reading again computes nothing.
  client_->begun.clear();
  EXPECT_EQ(number(e), 15);
  EXPECT_TRUE(client_->begun.empty());
}

TEST_F(Engine, DefinitionsAreSeenFromTheirPositionOn) {
  const int32_t before = append(evaluation("x"));
  append(definition("x", "1"));
  const int32_t first = append(evaluation("x"));
  const int32_t redefinition = append(definition("x", "2"));
  const int32_t second = append(evaluation("x"));
  EXPECT_EQ(message(value(before)), "undefined variable");
  EXPECT_EQ(number(first), 1);
  EXPECT_EQ(number(second), 2);
  // Removing the redefinition makes the later reader see the first definition.
  engine_->remove(redefinition, nullptr);
  EXPECT_EQ(number(second), 1);
}

TEST_F(Engine, ChangesStopAtTheNextRedefinition) {
  const int32_t first = append(definition("x", "1"));
  const int32_t between = append(evaluation("x"));
  const int32_t again = append(definition("x", "5"));
  const int32_t after = append(evaluation("x"));
  EXPECT_EQ(number(between), 1);
  EXPECT_EQ(number(after), 5);
  client_->begun.clear();
  engine_->update(first, definition("x", "2"));
  EXPECT_EQ(number(between), 2);
  EXPECT_EQ(number(after), 5);
  EXPECT_EQ(client_->begun[after], 0);
  EXPECT_EQ(client_->begun[again], 0);
}

TEST_F(Engine, RedefinitionThatReadsTheNameCarriesTheChange) {
  const int32_t first = append(definition("x", "1"));
  const int32_t between = append(evaluation("x"));
  append(definition("x", "(-plus x 1)"));
  const int32_t after = append(evaluation("x"));
  EXPECT_EQ(number(between), 1);
  EXPECT_EQ(number(after), 2);
  engine_->update(first, definition("x", "10"));
  EXPECT_EQ(number(between), 10);
  EXPECT_EQ(number(after), 11);
}

TEST_F(Engine, SuspendedPropagationKeepsValues) {
  const int32_t x = append(definition("x", "1"));
  const int32_t e = append(evaluation("x"));
  EXPECT_EQ(number(e), 1);
  engine_->cectl(1);
  client_->log.clear();
  engine_->update(x, definition("x", "2"));
  EXPECT_EQ(number(e), 1);
  EXPECT_TRUE(std::find(client_->log.begin(), client_->log.end(), std::to_string(e) + ":0") ==
              client_->log.end());
  engine_->cectl(0);
  engine_->update(x, definition("x", "3"));
  EXPECT_EQ(number(e), 3);
}

TEST_F(Engine, HandlesAndReadingOrder) {
  const int32_t a = append(evaluation("1"));
  int32_t b = 0, c = 0, d = 0;
  engine_->addAfter(REQUEST_LAST, evaluation("2"), &b);
  engine_->addBefore(REQUEST_LAST, evaluation("3"), &c);  // just before the last
  engine_->addBefore(REQUEST_BUILTINS, evaluation("4"), &d);  // no built-ins: the first
  EXPECT_EQ(order(), (std::vector<int32_t>{d, a, c, b}));
  int32_t previous = -7;
  engine_->remove(d, &previous);
  EXPECT_EQ(previous, 0);
  engine_->remove(b, &previous);
  EXPECT_EQ(previous, c);
  EXPECT_EQ(order(), (std::vector<int32_t>{a, c}));
  // Unknown handles are ignored; handles are never reused.
  EXPECT_EQ(engine_->remove(9999, nullptr), S_OK);
  EXPECT_EQ(engine_->update(9999, evaluation("1")), S_OK);
  const int32_t e = append(evaluation("5"));
  EXPECT_NE(e, b);
  EXPECT_NE(e, d);
  EXPECT_EQ(value(9999), value_of(sError_Invalid));
}

TEST_F(Engine, RenumbersWhenTheGapBecomesTooSmall) {
  const int32_t first = append(evaluation("1"));
  const int32_t last = append(evaluation("2"));
  std::vector<int32_t> inserted;
  int32_t before = last;
  for (int k = 0; k < 60; ++k) {
    int32_t h = 0;
    engine_->addBefore(before, evaluation("3"), &h);
    inserted.push_back(h);
    before = h;
  }
  std::vector<int32_t> expected{first};
  expected.insert(expected.end(), inserted.rbegin(), inserted.rend());
  expected.push_back(last);
  EXPECT_EQ(order(), expected);
}

TEST_F(Engine, CurrentValuesAnswerAtOnce) {
  const int32_t e = append(evaluation("(-plus 1 2)"));
  EXPECT_EQ(number(e), 3);
  client_->log.clear();
  EXPECT_EQ(number(e), 3);
  EXPECT_TRUE(client_->log.empty());
  // A placeholder request has no value of its own.
  const int32_t p = append(placeholder());
  EXPECT_TRUE(is_named(value(p), "-PLACEHOLDER"));
}

TEST_F(Engine, CallsWhileComputingWaitInTheQueue) {
  const int32_t x = append(definition("x", "1"));
  const int32_t e = append(evaluation("(-plus x 1)"));
  const int32_t other = append(evaluation("7"));
  bool done = false;
  std::string queued;
  sAnyval* pending = nullptr;
  client_->on_changed = [&](int32_t handle, int32_t status) {
    if (done || handle != e || status != REQUEST_EVALUATING) return;
    done = true;
    engine_->update(x, definition("x", "5"));
    engine_->getValue(other, &pending);
    engine_->update(x, definition("x", "6"));
    engine_->remove(other, nullptr);
    queued = engine_->pending_text();
  };
  EXPECT_EQ(number(e), 2);  // computed with the definition it started with
  EXPECT_EQ(queued, "update " + std::to_string(x) + " remove " + std::to_string(other));
  ASSERT_TRUE(is_kind(pending, Str));
  EXPECT_STREQ(as<sString>(pending)->data.val, "pending");
  EXPECT_EQ(engine_->pending_count(), 0u);  // performed once the evaluation ended
  EXPECT_EQ(number(e), 7);
  EXPECT_EQ(order(), (std::vector<int32_t>{x, e}));
}

TEST_F(Engine, QueuedUpdatesKeepTheirLookups) {
  const int32_t x = append(definition("x", "1"));
  const int32_t e = append(evaluation("x"));
  bool done = false;
  std::string queued;
  client_->on_changed = [&](int32_t handle, int32_t status) {
    if (done || handle != e || status != REQUEST_EVALUATING) return;
    done = true;
    sAnyval* v = nullptr;
    engine_->update(x, definition("x", "2"));
    engine_->getValue(x, &v);
    engine_->update(x, definition("x", "3"));
    queued = engine_->pending_text();
  };
  number(e);
  const std::string h = std::to_string(x);
  EXPECT_EQ(queued, "update " + h + " get " + h);
  EXPECT_EQ(number(e), 3);
}

TEST_F(Engine, UnitChangesAndAdditionsWhileComputing) {
  const int32_t x = append(definition("x", "1"));
  const int32_t e = append(evaluation("x"));
  bool done = false;
  std::string queued;
  int32_t added = 0;
  std::vector<int32_t> order_then;
  client_->on_changed = [&](int32_t handle, int32_t status) {
    if (done || handle != e || status != REQUEST_EVALUATING) return;
    done = true;
    engine_->update(x, ceComputeRequest::mk(gc(), _unit_modify, read_value("-PLACEHOLDER"),
                                            nullptr, nullptr, false));
    engine_->update(x, definition("x", "2"));
    engine_->addAfter(REQUEST_LAST, evaluation("(-plus x 10)"), &added);
    order_then = order();
    queued = engine_->pending_text();
  };
  EXPECT_EQ(number(e), 1);
  // The unit change stays queued beside a later update; the new request is linked at once
  // and gets its content when the queue runs.
  EXPECT_EQ(queued, "update " + std::to_string(x) + " update " + std::to_string(x) + " update " +
                        std::to_string(added));
  EXPECT_EQ(order_then, (std::vector<int32_t>{x, e, added}));
  EXPECT_EQ(number(added), 12);
}

TEST_F(Engine, SinkAnsweringFalseStopsTheWalk) {
  auto second = ts::make_com<RecordingClient>();
  ts::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(engine_->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
  uint32_t cookie = 0;
  point->Advise(static_cast<ICEngClient*>(second.Get()), &cookie);
  client_->answer = S_FALSE;
  EXPECT_EQ(engine_->Fire_NotifyChanged(5, REQUEST_OUT_OF_DATE), 1);
  EXPECT_TRUE(second->log.empty());
  client_->answer = S_OK;
  EXPECT_EQ(engine_->Fire_NotifyChanged(5, REQUEST_OUT_OF_DATE), 0);
  EXPECT_EQ(second->log.size(), 1u);
}

// Each notification reaches the sinks connected when it starts; a sink may connect another, or
// drop its own connection (and with it the last reference to itself), while it is told.
TEST_F(Engine, NotificationsFollowTheConnectionsAsTheyChange) {
  ts::ComPtr<IConnectionPoint> point;
  ASSERT_EQ(engine_->FindConnectionPoint(ICEngClient::iid, &point), S_OK);
  auto later = ts::make_com<RecordingClient>();
  auto leaving = ts::make_com<RecordingClient>();
  uint32_t later_cookie = 0, leaving_cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<ICEngClient*>(leaving.Get()), &leaving_cookie), S_OK);
  int leaving_calls = 0;
  leaving->on_changed = [&](int32_t, int32_t) {
    ++leaving_calls;
    point->Unadvise(leaving_cookie);
  };
  client_->on_changed = [&](int32_t handle, int32_t) {
    if (handle == 1 && later_cookie == 0)
      point->Advise(static_cast<ICEngClient*>(later.Get()), &later_cookie);
  };
  leaving.Reset();  // only its connection holds it now
  EXPECT_EQ(engine_->Fire_NotifyChanged(1, REQUEST_OUT_OF_DATE), 0);
  EXPECT_EQ(leaving_calls, 1);
  EXPECT_TRUE(later->log.empty());  // connected during the notification
  EXPECT_EQ(engine_->Fire_NotifyChanged(2, REQUEST_OUT_OF_DATE), 0);
  EXPECT_EQ(leaving_calls, 1);
  EXPECT_EQ(later->log, std::vector<std::string>{"2:" + std::to_string(REQUEST_OUT_OF_DATE)});
  EXPECT_EQ(client_->log.size(), 2u);
  ASSERT_EQ(point->Unadvise(later_cookie), S_OK);
  EXPECT_EQ(engine_->Fire_NotifyChanged(3, REQUEST_OUT_OF_DATE), 0);
  EXPECT_EQ(later->log.size(), 1u);
  EXPECT_EQ(client_->log.size(), 3u);
}

TEST_F(Engine, InterfacesAndShutdown) {
  IGarbageCollector* collector = nullptr;
  EXPECT_EQ(engine_->GetGarbageCollector(nullptr), E_POINTER);
  EXPECT_EQ(engine_->GetGarbageCollector(&collector), S_OK);
  EXPECT_EQ(collector, test_gc_object());
  ItsAllocator* allocator = nullptr;
  EXPECT_EQ(engine_->GetAllocator(&allocator), S_OK);
  EXPECT_EQ(allocator, gc());
  void* itf = nullptr;
  for (const IID& iid : {ICEngServer::iid, ICEngServer2::iid, IBuiltIn::iid, IBuiltInEx::iid,
                         ITsxComponent::iid, IConnectionPointContainer::iid}) {
    ASSERT_EQ(engine_->QueryInterface(iid, &itf), S_OK);
    static_cast<IUnknown*>(itf)->Release();
  }
  // The engine's evaluator component refuses other inputs.
  sAnyval* out = nullptr;
  sAnyval* one[1] = {num(1)};
  EXPECT_EQ(engine_->Eval(nullptr, 1, one, &out), E_FAIL);
  sAnyval* two[2] = {num(1), num(2)};
  EXPECT_EQ(engine_->Eval(nullptr, 2, two, &out), E_FAIL);

  append(evaluation("1"));
  engine_->Unload();
  EXPECT_EQ(engine_->node_list()->first, nullptr);
  EXPECT_EQ(engine_->GetGarbageCollector(&collector), E_FAIL);
  auto fresh = ts::make_com<CCoreComputeEng>();
  EXPECT_EQ(fresh->GetGarbageCollector(&collector), E_FAIL);
}

}  // namespace
}  // namespace runtime_test
