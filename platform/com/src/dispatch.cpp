#include "platform/dispatch.h"

#include <exception>
#include <new>
#include <stdexcept>

#include "platform/bstr.h"
#include "platform/utf.h"

namespace ts {

namespace {

char16_t fold(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool same_name(const OLECHAR* wide, const char* name) {
  if (!wide) return false;
  const std::u16string want = utf8_to_utf16(name);
  size_t i = 0;
  for (; wide[i] && i < want.size(); ++i)
    if (fold(wide[i]) != fold(want[i])) return false;
  return wide[i] == 0 && i == want.size();
}

}  // namespace

HRESULT DispatchCall::arg_as(uint32_t i, VARTYPE vt, Variant& out) const {
  if (i >= count()) return DISP_E_PARAMNOTFOUND;
  const HRESULT hr = VariantChangeType(&out, &arg(i), 0, vt);
  if (FAILED(hr) && arg_err_) *arg_err_ = count() - 1 - i;  // rgvarg index
  return hr;
}

void DispatchCall::set_result(Variant value) const noexcept {
  if (result_) {
    VariantClear(result_);
    value.detach(result_);
  }
}

HRESULT DispatchCall::fail(const std::string& description, const std::string& source) const {
  if (excep_) {
    *excep_ = EXCEPINFO{};
    excep_->scode = DISP_E_EXCEPTION;
    excep_->bstrDescription = bstr_from_utf8(description);
    if (!source.empty()) excep_->bstrSource = bstr_from_utf8(source);
  }
  return DISP_E_EXCEPTION;
}

namespace detail {

HRESULT dispatch_ids_of_names(std::span<const DispatchMemberInfo> members, OLECHAR** names,
                              uint32_t count, DISPID* ids) {
  if (!names || !ids) return E_INVALIDARG;
  if (count == 0) return S_OK;
  HRESULT hr = S_OK;
  ids[0] = DISPID_UNKNOWN;
  for (const DispatchMemberInfo& m : members) {
    if (same_name(names[0], m.name)) {
      ids[0] = m.id;
      break;
    }
  }
  if (ids[0] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  // Parameter names are not supported.
  for (uint32_t i = 1; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT dispatch_find(std::span<const DispatchMemberInfo> members, DISPID id, uint16_t flags,
                      const DISPPARAMS* params, size_t* index) {
  if (!params) return E_INVALIDARG;
  if (params->cArgs && !params->rgvarg) return E_INVALIDARG;
  if (params->cNamedArgs > params->cArgs) return E_INVALIDARG;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (params->cNamedArgs) {
    // Only the new value of a property put may be named.
    if (!put || params->cNamedArgs != 1 || !params->rgdispidNamedArgs ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_NONAMEDARGS;
  }
  for (size_t i = 0; i < members.size(); ++i) {
    const DispatchMemberInfo& m = members[i];
    if (m.id != id || !(m.flags & flags)) continue;
    if (params->cArgs < m.min_args || params->cArgs > m.max_args) return DISP_E_BADPARAMCOUNT;
    *index = i;
    return S_OK;
  }
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT dispatch_current_exception(const DispatchCall& call) {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& e) {
    return call.fail(e.what());
  } catch (...) {
    return call.fail("unexpected failure");
  }
}

}  // namespace detail

}  // namespace ts
