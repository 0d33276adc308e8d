#include "platform/connection_point.h"

#include <algorithm>
#include <new>

#include "enumerator.h"
#include "platform/dispatch.h"

namespace {

CONNECTDATA hand_out_connection(const CONNECTDATA& item) {
  if (item.pUnk) item.pUnk->AddRef();
  return item;
}
void release_connection(CONNECTDATA& item) {
  if (item.pUnk) item.pUnk->Release();
}
using ConnectionEnumerator =
    ts::detail::Enumerator<IEnumConnections, CONNECTDATA, hand_out_connection, release_connection>;

IConnectionPoint* hand_out_point(IConnectionPoint* const& point) {
  point->AddRef();
  return point;
}
void release_point(IConnectionPoint*& point) { point->Release(); }
using PointEnumerator =
    ts::detail::Enumerator<IEnumConnectionPoints, IConnectionPoint*, hand_out_point, release_point>;

}  // namespace

namespace ts {

ConnectionPoint::~ConnectionPoint() { unadvise_all(); }

HRESULT ConnectionPoint::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid != IUnknown::iid && riid != IConnectionPoint::iid) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  *object = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

uint32_t ConnectionPoint::AddRef() { return container_.AddRef(); }

uint32_t ConnectionPoint::Release() { return container_.Release(); }

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
  if (!iid) return E_POINTER;
  *iid = iid_;
  return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
  if (!container) return E_POINTER;
  container_.AddRef();
  *container = &container_;
  return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, uint32_t* cookie) {
  if (cookie) *cookie = 0;
  if (!sink || !cookie) return E_POINTER;
  void* outgoing = nullptr;
  if (FAILED(sink->QueryInterface(iid_, &outgoing)) || !outgoing) return CONNECT_E_CANNOTCONNECT;
  ComPtr<IUnknown> held = adopt(static_cast<IUnknown*>(outgoing));
  std::lock_guard lock(mutex_);
  if (next_cookie_ == 0) return CONNECT_E_ADVISELIMIT;  // every cookie has been used
  try {
    connections_.push_back({next_cookie_, std::move(held)});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  changes_.fetch_add(1, std::memory_order_release);
  *cookie = next_cookie_++;
  return S_OK;
}

HRESULT ConnectionPoint::Unadvise(uint32_t cookie) {
  ComPtr<IUnknown> released;  // released after the lock is dropped
  {
    std::lock_guard lock(mutex_);
    auto it = std::find_if(connections_.begin(), connections_.end(),
                           [&](const Connection& c) { return c.cookie == cookie; });
    if (it == connections_.end()) return CONNECT_E_NOCONNECTION;
    released = std::move(it->sink);
    connections_.erase(it);
    changes_.fetch_add(1, std::memory_order_release);
  }
  return S_OK;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    std::vector<CONNECTDATA> items;
    {
      std::lock_guard lock(mutex_);
      items.reserve(connections_.size());
      for (const Connection& c : connections_) {
        c.sink->AddRef();
        items.push_back({c.sink.Get(), c.cookie});
      }
    }
    return make_com<ConnectionEnumerator>(std::move(items))->QueryInterface(IID_PPV_ARGS(out));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

size_t ConnectionPoint::connection_count() const {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

void ConnectionPoint::unadvise_all() {
  std::vector<Connection> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(connections_);
    if (!dropped.empty()) changes_.fetch_add(1, std::memory_order_release);
  }
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::snapshot() const {
  std::lock_guard lock(mutex_);
  std::vector<ComPtr<IUnknown>> sinks;
  sinks.reserve(connections_.size());
  for (const Connection& c : connections_) sinks.push_back(c.sink);
  return sinks;
}

std::vector<ComPtr<IDispatch>> ConnectionPoint::dispatch_sinks() const {
  std::vector<ComPtr<IDispatch>> out;
  // Advise kept what the sink answered for the outgoing interface, which derives from IDispatch.
  for (ComPtr<IUnknown>& s : snapshot()) out.emplace_back(static_cast<IDispatch*>(s.Get()));
  return out;
}

HRESULT find_connection_point(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** point) {
  if (!point) return E_POINTER;
  *point = nullptr;
  for (ConnectionPoint* p : points) {
    if (p->outgoing_iid() == riid) {
      p->AddRef();
      *point = p;
      return S_OK;
    }
  }
  return CONNECT_E_NOCONNECTION;
}

HRESULT enum_connection_points(std::initializer_list<ConnectionPoint*> points,
                               IEnumConnectionPoints** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  try {
    std::vector<IConnectionPoint*> items;
    items.reserve(points.size());
    for (ConnectionPoint* p : points) {
      p->AddRef();
      items.push_back(p);
    }
    return make_com<PointEnumerator>(std::move(items))->QueryInterface(IID_PPV_ARGS(out));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace ts
