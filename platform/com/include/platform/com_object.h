// ts::ComObject: IUnknown for a class from the list of interfaces it implements.
//
//   class Counter : public ts::ComObject<Counter, ICounter, ISupportErrorInfo> { ... };
//   ts::ComPtr<Counter> c = ts::make_com<Counter>();
//
// The object starts with no reference, answers QueryInterface for IUnknown, each listed
// interface and their `Base` chains, and deletes itself when the last reference goes.
// Classes that count no references implement IUnknown themselves instead.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <new>
#include <utility>

#include "platform/unknown.h"

namespace ts {
namespace detail {

// Live objects and server locks of one shared object (executable or module). The hidden
// visibility gives every module its own copy, which its DllCanUnloadNow consults.
struct ModuleState {
  std::atomic<int32_t> objects{0};
  std::atomic<int32_t> locks{0};
};
inline __attribute__((visibility("hidden"))) ModuleState this_module;

template <class I, class From>
bool query_chain(From* self, REFIID riid, void** object) {
  I* itf = static_cast<I*>(self);
  if (riid == I::iid) {
    *object = itf;
    return true;
  }
  if constexpr (requires { typename I::Base; })
    return query_chain<typename I::Base>(itf, riid, object);
  return false;
}

}  // namespace detail

// For objects that implement IUnknown by hand: count one live object of this module
// while it exists (ComObject does this itself). Hidden, so that every module counts its
// own objects even where the compiler does not inline these. A class template
// specialisation that two modules share counts in one of them: keep a module's classes
// in its own sources.
__attribute__((visibility("hidden"))) inline void module_object_created() noexcept {
  ++detail::this_module.objects;
}
__attribute__((visibility("hidden"))) inline void module_object_destroyed() noexcept {
  --detail::this_module.objects;
}

template <class Derived, class First, class... Rest>
class ComObject : public First, public Rest... {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (riid == IUnknown::iid) {
      *object = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (!(detail::query_chain<First>(this, riid, object) ||
                 (detail::query_chain<Rest>(this, riid, object) || ...))) {
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return refs_.fetch_add(1, std::memory_order_relaxed) + 1; }
  uint32_t Release() override {
    const uint32_t left = refs_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

 protected:
  ComObject() noexcept { module_object_created(); }
  virtual ~ComObject() { module_object_destroyed(); }

  // The object's own IUnknown (for handing out `this` as an interface-free reference).
  IUnknown* identity() noexcept { return static_cast<First*>(this); }

 private:
  std::atomic<uint32_t> refs_{0};
};

// A new object held by a ComPtr (one reference).
template <class T, class... Args>
ComPtr<T> make_com(Args&&... args) {
  return ComPtr<T>(new T(std::forward<Args>(args)...));
}

// Creation function for class tables: makes a T and asks it for `riid`. No aggregation;
// exceptions from the constructor become HRESULTs.
template <class T>
HRESULT create_instance(IUnknown* outer, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (outer) return CLASS_E_NOAGGREGATION;
  try {
    ComPtr<T> instance = make_com<T>();
    return instance->QueryInterface(riid, object);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace ts
