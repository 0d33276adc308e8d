#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/com_object.h"
#include "platform/connection_point.h"
#include "platform/dispatch.h"

namespace {

struct ITicks : IUnknown {
  static constexpr IID iid = ts::make_guid("0E4D1F0C-3C7A-4E55-9A43-7F3A0C5B1D01");
  virtual HRESULT Tick(int n) = 0;
};

struct IOther : IUnknown {
  static constexpr IID iid = ts::make_guid("0E4D1F0C-3C7A-4E55-9A43-7F3A0C5B1D02");
};

class Clock : public ts::ComObject<Clock, IConnectionPointContainer> {
 public:
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override {
    return ts::enum_connection_points({&ticks_}, points);
  }
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override {
    return ts::find_connection_point({&ticks_}, riid, point);
  }
  void fire(int n) {
    ticks_.for_each_sink<ITicks>([n](ITicks* sink) { sink->Tick(n); });
  }
  ts::ConnectionPoint ticks_{*this, ITicks::iid};
};

class Listener : public ts::ComObject<Listener, ITicks> {
 public:
  HRESULT Tick(int n) override {
    seen.push_back(n);
    if (on_tick) on_tick();
    return answer;
  }
  std::vector<int> seen;
  std::function<void()> on_tick;
  HRESULT answer = S_OK;
};

struct Mute : ts::ComObject<Mute, IOther> {};

class ConnectionPointTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(clock->FindConnectionPoint(ITicks::iid, &point), S_OK); }
  ts::ComPtr<Clock> clock = ts::make_com<Clock>();
  ts::ComPtr<IConnectionPoint> point;
};

TEST_F(ConnectionPointTest, FindsOnlyItsOwnInterface) {
  IID iid{};
  EXPECT_EQ(point->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, ITicks::iid);
  ts::ComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(point->GetConnectionPointContainer(&container), S_OK);
  EXPECT_EQ(container.Get(), static_cast<IConnectionPointContainer*>(clock.Get()));
  ts::ComPtr<IConnectionPoint> none;
  EXPECT_EQ(clock->FindConnectionPoint(IOther::iid, &none), CONNECT_E_NOCONNECTION);
  EXPECT_FALSE(none);
}

TEST_F(ConnectionPointTest, AdviseFireUnadvise) {
  ts::ComPtr<Listener> a = ts::make_com<Listener>(), b = ts::make_com<Listener>();
  uint32_t ca = 0, cb = 0;
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &ca), S_OK);
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(b.Get()), &cb), S_OK);
  EXPECT_NE(ca, cb);
  clock->fire(1);
  EXPECT_EQ(point->Unadvise(ca), S_OK);
  EXPECT_EQ(point->Unadvise(ca), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->Unadvise(12345), CONNECT_E_NOCONNECTION);
  clock->fire(2);
  EXPECT_EQ(a->seen, std::vector<int>{1});
  EXPECT_EQ(b->seen, (std::vector<int>{1, 2}));

  // Cookies are not reused.
  uint32_t again = 0;
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &again), S_OK);
  EXPECT_NE(again, ca);
  EXPECT_NE(again, cb);
}

// A sink answering S_FALSE stops the event: the sinks after it are not called.
TEST_F(ConnectionPointTest, NotifyStopsAtTheFirstSinkThatAnswersFalse) {
  ts::ComPtr<Listener> a = ts::make_com<Listener>(), b = ts::make_com<Listener>();
  uint32_t ca = 0, cb = 0;
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &ca), S_OK);
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(b.Get()), &cb), S_OK);
  auto tick = [&](int n) {
    return clock->ticks_.notify_until_stopped<ITicks>([n](ITicks* sink) { return sink->Tick(n); });
  };
  EXPECT_TRUE(tick(1));
  a->answer = S_FALSE;
  EXPECT_FALSE(tick(2));
  a->answer = E_FAIL;  // only S_FALSE stops
  EXPECT_TRUE(tick(3));
  EXPECT_EQ(a->seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->seen, (std::vector<int>{1, 3}));
}

TEST_F(ConnectionPointTest, RefusesSinksWithoutTheInterface) {
  ts::ComPtr<Mute> mute = ts::make_com<Mute>();
  uint32_t cookie = 7;
  EXPECT_EQ(point->Advise(static_cast<IOther*>(mute.Get()), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(point->Advise(nullptr, &cookie), E_POINTER);
}

TEST_F(ConnectionPointTest, SinkMayUnadviseWhileBeingCalled) {
  ts::ComPtr<Listener> a = ts::make_com<Listener>();
  uint32_t cookie = 0;
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &cookie), S_OK);
  a->on_tick = [&] { point->Unadvise(cookie); };
  ITicks* raw = a.Get();
  a.Reset();  // only the connection holds the listener now
  clock->fire(1);
  EXPECT_EQ(clock->ticks_.connection_count(), 0u);
  (void)raw;
}

// The count of changes moves with every connection made or dropped, never otherwise.
TEST_F(ConnectionPointTest, CountsTheChangesOfItsConnections) {
  ts::ComPtr<Listener> a = ts::make_com<Listener>();
  ts::ComPtr<Mute> mute = ts::make_com<Mute>();
  const ts::ConnectionPoint& ticks = clock->ticks_;
  const uint64_t start = ticks.changes();
  uint32_t cookie = 0, refused = 0;
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &cookie), S_OK);
  EXPECT_EQ(ticks.changes(), start + 1);
  EXPECT_EQ(point->Advise(static_cast<IOther*>(mute.Get()), &refused), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(point->Unadvise(cookie + 100), CONNECT_E_NOCONNECTION);
  clock->fire(1);
  EXPECT_EQ(ticks.changes(), start + 1);
  EXPECT_EQ(point->Unadvise(cookie), S_OK);
  EXPECT_EQ(ticks.changes(), start + 2);
  clock->ticks_.unadvise_all();  // nothing to drop
  EXPECT_EQ(ticks.changes(), start + 2);
  ASSERT_EQ(point->Advise(static_cast<ITicks*>(a.Get()), &cookie), S_OK);
  clock->ticks_.unadvise_all();
  EXPECT_EQ(ticks.changes(), start + 4);
}

TEST_F(ConnectionPointTest, EnumeratesConnectionsAndPoints) {
  ts::ComPtr<Listener> a = ts::make_com<Listener>(), b = ts::make_com<Listener>();
  uint32_t ca = 0, cb = 0;
  point->Advise(static_cast<ITicks*>(a.Get()), &ca);
  point->Advise(static_cast<ITicks*>(b.Get()), &cb);

  ts::ComPtr<IEnumConnections> connections;
  ASSERT_EQ(point->EnumConnections(&connections), S_OK);
  CONNECTDATA items[3] = {};
  uint32_t fetched = 0;
  EXPECT_EQ(connections->Next(3, items, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(items[0].dwCookie, ca);
  EXPECT_EQ(items[1].dwCookie, cb);
  EXPECT_EQ(items[0].pUnk, static_cast<IUnknown*>(static_cast<ITicks*>(a.Get())));
  for (uint32_t i = 0; i < fetched; ++i) items[i].pUnk->Release();

  EXPECT_EQ(connections->Reset(), S_OK);
  EXPECT_EQ(connections->Skip(1), S_OK);
  ts::ComPtr<IEnumConnections> clone;
  ASSERT_EQ(connections->Clone(&clone), S_OK);
  EXPECT_EQ(clone->Next(1, items, nullptr), S_OK);
  EXPECT_EQ(items[0].dwCookie, cb);
  items[0].pUnk->Release();
  EXPECT_EQ(clone->Skip(1), S_FALSE);
  EXPECT_EQ(connections->Next(2, items, nullptr), E_POINTER);  // count > 1 needs `fetched`

  ts::ComPtr<IEnumConnectionPoints> points;
  ASSERT_EQ(clock->EnumConnectionPoints(&points), S_OK);
  IConnectionPoint* found[2] = {};
  EXPECT_EQ(points->Next(2, found, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(found[0], point.Get());
  found[0]->Release();
}

TEST(ConnectionPoint, PointKeepsItsContainerAlive) {
  ts::ComPtr<IConnectionPoint> point;
  {
    ts::ComPtr<Clock> clock = ts::make_com<Clock>();
    ASSERT_EQ(clock->FindConnectionPoint(ITicks::iid, &point), S_OK);
  }
  ts::ComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(point->GetConnectionPointContainer(&container), S_OK);
  ts::ComPtr<IConnectionPoint> again;
  EXPECT_EQ(container->FindConnectionPoint(ITicks::iid, &again), S_OK);
  EXPECT_EQ(again.Get(), point.Get());
}


// A dispatch sink answers the outgoing dispinterface with its own IDispatch; the point calls
// it through IDispatch.
constexpr IID kDiidTicks = ts::make_guid("0E4D1F0C-3C7A-4E55-9A43-7F3A0C5B1D03");

class DispatchListener : public ts::ComObject<DispatchListener, ts::SinkDispatch<>> {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (object != nullptr && riid == kDiidTicks) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return ComObject::QueryInterface(riid, object);
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, uint32_t*) override {
    seen.push_back(id);
    return S_OK;
  }
  std::vector<DISPID> seen;
};

TEST(ConnectionPoint, DispatchSinksAreCalledThroughIDispatch) {
  ts::ComPtr<Clock> clock = ts::make_com<Clock>();
  ts::ConnectionPoint events{*clock.Get(), kDiidTicks};
  ts::ComPtr<DispatchListener> first = ts::make_com<DispatchListener>(), second = ts::make_com<DispatchListener>();
  uint32_t a = 0, b = 0;
  ASSERT_EQ(events.Advise(static_cast<IDispatch*>(first.Get()), &a), S_OK);
  ASSERT_EQ(events.Advise(static_cast<IDispatch*>(second.Get()), &b), S_OK);
  for (const ts::ComPtr<IDispatch>& sink : events.dispatch_sinks())
    EXPECT_EQ(sink->Invoke(7, IID_NULL, 0, DISPATCH_METHOD, nullptr, nullptr, nullptr, nullptr), S_OK);
  EXPECT_EQ(first->seen, std::vector<DISPID>{7});
  EXPECT_EQ(second->seen, std::vector<DISPID>{7});
  EXPECT_EQ(events.Unadvise(a), S_OK);
  EXPECT_EQ(events.dispatch_sinks().size(), 1u);
  events.unadvise_all();
}

}  // namespace
