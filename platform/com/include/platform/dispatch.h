// IDispatch (late-bound calls by DISPID with VARIANT arguments) and ts::DispatchTable, which
// implements it from a table of {name, DISPID, flags, argument counts, handler}.
//
//   class Calc : public ts::ComObject<Calc, ts::DispatchImpl<Calc>> {
//    public:
//     static const ts::DispatchTable<Calc>& dispatch_table() {
//       static const ts::DispatchTable<Calc> table{
//           {"Add", 1, DISPATCH_METHOD, 2, 2, [](Calc&, ts::DispatchCall& call) { ... }}};
//       return table;
//     }
//   };
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/unknown.h"
#include "platform/variant.h"

struct ITypeInfo;

struct DISPPARAMS {
  VARIANTARG* rgvarg;         // arguments, last one first
  DISPID* rgdispidNamedArgs;  // ids of the first cNamedArgs entries of rgvarg
  uint32_t cArgs;
  uint32_t cNamedArgs;
};

struct EXCEPINFO {
  uint16_t wCode;
  uint16_t wReserved;
  BSTR bstrSource;
  BSTR bstrDescription;
  BSTR bstrHelpFile;
  uint32_t dwHelpContext;
  void* pvReserved;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
  SCODE scode;
};

inline constexpr uint16_t DISPATCH_METHOD = 0x1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr DISPID DISPID_NEWENUM = -4;

struct IDispatch : IUnknown {
  static constexpr IID iid = ts::make_guid("00020400-0000-0000-C000-000000000046");

  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID lcid,
                                DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* excep, uint32_t* arg_err) = 0;
};

inline constexpr IID IID_IDispatch = IDispatch::iid;

namespace ts {

// One Invoke call as a handler sees it: arguments in declaration order.
class DispatchCall {
 public:
  DispatchCall(uint16_t flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
               uint32_t* arg_err) noexcept
      : flags_(flags), params_(params), result_(result), excep_(excep), arg_err_(arg_err) {}

  uint16_t flags() const noexcept { return flags_; }
  // Number of arguments; for a property put the new value is the last one.
  uint32_t count() const noexcept { return params_ ? params_->cArgs : 0; }
  // The i-th argument (0 = first), as passed (possibly by reference).
  VARIANT& arg(uint32_t i) const noexcept { return params_->rgvarg[count() - 1 - i]; }
  // The i-th argument converted to `vt`; on failure records the argument for the caller
  // and answers the conversion's error (DISP_E_TYPEMISMATCH, DISP_E_OVERFLOW).
  HRESULT arg_as(uint32_t i, VARTYPE vt, Variant& out) const;
  // Where the result goes; null when the caller wants none.
  VARIANT* result() const noexcept { return result_; }
  // Stores the result when the caller wants one.
  void set_result(Variant value) const noexcept;
  // Fills the exception information and answers DISP_E_EXCEPTION.
  HRESULT fail(const std::string& description, const std::string& source = {}) const;

 private:
  uint16_t flags_;
  DISPPARAMS* params_;
  VARIANT* result_;
  EXCEPINFO* excep_;
  uint32_t* arg_err_;
};

struct DispatchMemberInfo {
  const char* name;
  DISPID id;
  uint16_t flags;     // DISPATCH_* kinds the member answers
  uint32_t min_args;  // property puts count the new value
  uint32_t max_args;
};

namespace detail {
// Names (case-insensitive) to ids; names after the first are parameter names, unsupported.
HRESULT dispatch_ids_of_names(std::span<const DispatchMemberInfo> members, OLECHAR** names,
                              uint32_t count, DISPID* ids);
// The member for (id, flags) after the argument checks, or an error: DISP_E_MEMBERNOTFOUND,
// DISP_E_NONAMEDARGS, DISP_E_BADPARAMCOUNT, E_INVALIDARG.
HRESULT dispatch_find(std::span<const DispatchMemberInfo> members, DISPID id, uint16_t flags,
                      const DISPPARAMS* params, size_t* index);
// Turns the exception being handled into EXCEPINFO and DISP_E_EXCEPTION.
HRESULT dispatch_current_exception(const DispatchCall& call);
}  // namespace detail

template <class T>
class DispatchTable {
 public:
  using Handler = HRESULT (*)(T& self, DispatchCall& call);
  struct Member {
    const char* name;
    DISPID id;
    uint16_t flags;
    uint32_t min_args;
    uint32_t max_args;
    Handler handler;
  };

  DispatchTable(std::initializer_list<Member> members) {
    for (const Member& m : members) {
      infos_.push_back({m.name, m.id, m.flags, m.min_args, m.max_args});
      handlers_.push_back(m.handler);
    }
  }

  HRESULT get_ids_of_names(OLECHAR** names, uint32_t count, DISPID* ids) const {
    return detail::dispatch_ids_of_names(infos_, names, count, ids);
  }

  HRESULT invoke(T& self, DISPID id, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) const {
    size_t index = 0;
    if (HRESULT hr = detail::dispatch_find(infos_, id, flags, params, &index); FAILED(hr))
      return hr;
    if (result) VariantInit(result);
    DispatchCall call(flags, params, result, excep, arg_err);
    try {
      return handlers_[index](self, call);
    } catch (...) {
      return detail::dispatch_current_exception(call);
    }
  }

 private:
  std::vector<DispatchMemberInfo> infos_;
  std::vector<Handler> handlers_;
};

// IDispatch (or a dual interface derived from it) that describes no type.
template <class Interface = IDispatch>
class NoTypeInfo : public Interface {
 public:
  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
};

// An event sink: its source calls it by number only, so it has no names either.
template <class Interface = IDispatch>
class SinkDispatch : public NoTypeInfo<Interface> {
 public:
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
};

// IDispatch (or a dual interface derived from it) over Derived::dispatch_table().
template <class Derived, class Interface = IDispatch>
class DispatchImpl : public NoTypeInfo<Interface> {
 public:
  HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return Derived::dispatch_table().get_ids_of_names(names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override {
    if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
    return Derived::dispatch_table().invoke(*static_cast<Derived*>(this), id, flags, params, result,
                                            excep, arg_err);
  }
};

}  // namespace ts
