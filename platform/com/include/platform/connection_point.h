// Connection points: outgoing interfaces that clients connect their sinks to, and
// ts::ConnectionPoint, which a class embeds once per outgoing interface.
//
//   class Engine : public ts::ComObject<Engine, IEngine, IConnectionPointContainer> {
//     ts::ConnectionPoint events_{*this, IEngineEvents::iid};
//     HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** cp) override {
//       return ts::find_connection_point({&events_}, riid, cp);
//     }
//     HRESULT EnumConnectionPoints(IEnumConnectionPoints** e) override {
//       return ts::enum_connection_points({&events_}, e);
//     }
//     void changed() { events_.for_each_sink<IEngineEvents>([](IEngineEvents* s) { s->Changed();
//     }); }
//   };
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include "platform/unknown.h"

struct IDispatch;

struct CONNECTDATA {
  IUnknown* pUnk;
  uint32_t dwCookie;
};

struct IEnumConnections : IUnknown {
  static constexpr IID iid = ts::make_guid("B196B287-BAB4-101A-B69C-00AA00341D07");

  // Hands out up to `count` connections (each pUnk AddRef'd); S_FALSE when fewer remained.
  // `fetched` may be null only when count is 1.
  virtual HRESULT Next(uint32_t count, CONNECTDATA* items, uint32_t* fetched) = 0;
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnections** copy) = 0;
};

struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
  static constexpr IID iid = ts::make_guid("B196B286-BAB4-101A-B69C-00AA00341D07");

  virtual HRESULT GetConnectionInterface(IID* iid) = 0;
  virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
  virtual HRESULT Advise(IUnknown* sink, uint32_t* cookie) = 0;
  virtual HRESULT Unadvise(uint32_t cookie) = 0;
  virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;
};

struct IEnumConnectionPoints : IUnknown {
  static constexpr IID iid = ts::make_guid("B196B285-BAB4-101A-B69C-00AA00341D07");

  virtual HRESULT Next(uint32_t count, IConnectionPoint** items, uint32_t* fetched) = 0;
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumConnectionPoints** copy) = 0;
};

struct IConnectionPointContainer : IUnknown {
  static constexpr IID iid = ts::make_guid("B196B284-BAB4-101A-B69C-00AA00341D07");

  virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
  virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) = 0;
};

inline constexpr IID IID_IEnumConnections = IEnumConnections::iid;
inline constexpr IID IID_IConnectionPoint = IConnectionPoint::iid;
inline constexpr IID IID_IEnumConnectionPoints = IEnumConnectionPoints::iid;
inline constexpr IID IID_IConnectionPointContainer = IConnectionPointContainer::iid;

namespace ts {

// One outgoing interface of an object. Its reference counts go to the container, which
// must hold it as a member. Advise asks the sink for the outgoing interface
// (CONNECT_E_CANNOTCONNECT when it does not answer); cookies are never reused within one
// connection point; Unadvise of an unknown cookie gives CONNECT_E_NOCONNECTION.
class ConnectionPoint final : public IConnectionPoint {
 public:
  ConnectionPoint(IConnectionPointContainer& container, REFIID outgoing) noexcept
      : container_(container), iid_(outgoing) {}
  ~ConnectionPoint();
  ConnectionPoint(const ConnectionPoint&) = delete;
  ConnectionPoint& operator=(const ConnectionPoint&) = delete;

  HRESULT QueryInterface(REFIID riid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  HRESULT GetConnectionInterface(IID* iid) override;
  HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
  HRESULT Advise(IUnknown* sink, uint32_t* cookie) override;
  HRESULT Unadvise(uint32_t cookie) override;
  HRESULT EnumConnections(IEnumConnections** connections) override;

  REFIID outgoing_iid() const noexcept { return iid_; }
  size_t connection_count() const;
  // Counts the changes of the connections (each Advise, Unadvise and drop of them all): a
  // copy of the sinks stays right while the count stays.
  uint64_t changes() const noexcept { return changes_.load(std::memory_order_acquire); }
  // Drops every connection (for the owner's shutdown).
  void unadvise_all();

  // The connected sinks at this moment, as the outgoing interface Sink (whose iid must be
  // the outgoing one; otherwise empty). Sinks may Advise or Unadvise while they are called.
  template <class Sink>
  std::vector<ComPtr<Sink>> sinks() const {
    std::vector<ComPtr<Sink>> out;
    if (Sink::iid != iid_) return out;
    for (ComPtr<IUnknown>& s : snapshot()) out.emplace_back(static_cast<Sink*>(s.Get()));
    return out;
  }
  // The connected sinks of a dispatch interface (a dispinterface): a sink's pointer is the
  // IDispatch of a class of its own, never a C++ object of the outgoing interface's type, so
  // it is called through IDispatch.
  std::vector<ComPtr<IDispatch>> dispatch_sinks() const;
  // Calls f(Sink*) for every connected sink.
  template <class Sink, class F>
  void for_each_sink(F&& f) const {
    for (const ComPtr<Sink>& s : sinks<Sink>()) f(s.Get());
  }
  // Calls f(Sink*), which answers a sink's HRESULT, for the connected sinks in turn until one
  // answers S_FALSE: false then (a sink stopped the event), else true.
  template <class Sink, class F>
  bool notify_until_stopped(F&& f) const {
    for (const ComPtr<Sink>& s : sinks<Sink>())
      if (f(s.Get()) == S_FALSE) return false;
    return true;
  }

 private:
  struct Connection {
    uint32_t cookie;
    ComPtr<IUnknown> sink;  // the sink's outgoing interface
  };
  std::vector<ComPtr<IUnknown>> snapshot() const;

  IConnectionPointContainer& container_;
  IID iid_;
  mutable std::mutex mutex_;
  std::vector<Connection> connections_;
  uint32_t next_cookie_ = 1;
  std::atomic<uint64_t> changes_{0};
};

// IConnectionPointContainer bodies over the container's connection points.
HRESULT find_connection_point(std::initializer_list<ConnectionPoint*> points, REFIID riid,
                              IConnectionPoint** point);
HRESULT enum_connection_points(std::initializer_list<ConnectionPoint*> points,
                               IEnumConnectionPoints** out);

}  // namespace ts
