// IUnknown and ts::ComPtr, the reference-holding pointer to an interface.
//
// Every interface derives from IUnknown (single inheritance) and declares its id as
// `static constexpr IID iid`. An interface that extends another interface than IUnknown
// names it as `using Base = ...;` so that ts::ComObject answers for the base too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/guid.h"
#include "platform/hresult.h"

struct IUnknown {
  static constexpr IID iid = ts::make_guid("00000000-0000-0000-C000-000000000046");

  virtual HRESULT QueryInterface(REFIID riid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IUnknown() = default;  // objects go away through Release
};

inline constexpr IID IID_IUnknown = IUnknown::iid;

namespace ts {

template <class T>
class ComPtr {
 public:
  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}
  // Takes a new reference on `p`.
  ComPtr(T* p) noexcept : p_(p) { add_ref(); }
  ComPtr(const ComPtr& other) noexcept : p_(other.p_) { add_ref(); }
  template <class U>
  requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other)
  noexcept : p_(other.Get()) { add_ref(); }
  ComPtr(ComPtr&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  ~ComPtr() { release(); }

  ComPtr& operator=(const ComPtr& other) noexcept { return *this = other.p_; }
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != std::addressof(other)) {
      release();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }
  ComPtr& operator=(T* p) noexcept {
    if (p) p->AddRef();
    release();
    p_ = p;
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  T* Get() const noexcept { return p_; }
  T* operator->() const noexcept { return p_; }
  T& operator*() const noexcept { return *p_; }
  explicit operator bool() const noexcept { return p_ != nullptr; }

  // For out-parameters: releases the current pointer and hands out its address.
  T** operator&() noexcept { return ReleaseAndGetAddressOf(); }
  T** ReleaseAndGetAddressOf() noexcept {
    Reset();
    return &p_;
  }
  T* const* GetAddressOf() const noexcept { return &p_; }

  // Adopts `p` without taking a reference.
  void Attach(T* p) noexcept {
    release();
    p_ = p;
  }
  // Gives up the reference without releasing it.
  [[nodiscard]] T* Detach() noexcept { return std::exchange(p_, nullptr); }
  void Reset() noexcept {
    release();
    p_ = nullptr;
  }

  // Hands out a new reference.
  HRESULT CopyTo(T** out) const noexcept {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  // Asks the object for interface U (by U::iid).
  template <class U>
  HRESULT QueryInterface(ComPtr<U>& out) const noexcept {
    out.Reset();
    if (!p_) return E_POINTER;
    return p_->QueryInterface(U::iid, reinterpret_cast<void**>(out.ReleaseAndGetAddressOf()));
  }
  template <class U>
  HRESULT As(ComPtr<U>* out) const noexcept {
    return out ? QueryInterface(*out) : E_POINTER;
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.p_ == b.p_; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.p_ == nullptr; }
  friend bool operator==(const ComPtr& a, const T* b) noexcept { return a.p_ == b; }

 private:
  void add_ref() noexcept {
    if (p_) p_->AddRef();
  }
  void release() noexcept {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }

  T* p_ = nullptr;
};

// Adopts a pointer that already carries a reference (from a factory or an out-parameter).
template <class T>
ComPtr<T> adopt(T* p) noexcept {
  ComPtr<T> ptr;
  ptr.Attach(p);
  return ptr;
}

namespace detail {
template <class T>
constexpr REFIID iid_of(T**) noexcept {
  return T::iid;
}
template <class T>
void** ppv_of(T** pp) noexcept {
  return reinterpret_cast<void**>(pp);
}
}  // namespace detail

}  // namespace ts

// The id and the out-pointer of `pp` (a T**) for QueryInterface-shaped calls.
#define IID_PPV_ARGS(pp) ::ts::detail::iid_of(pp), ::ts::detail::ppv_of(pp)
