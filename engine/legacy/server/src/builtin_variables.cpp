// The built-in variables and variable access (IBuiltInEx): settings are definitions at the
// front of the globals list, behind the built-in anchor.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "legacy/core_compute_eng.h"
#include "legacy/global_flags.h"
#include "platform/out_value.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"

namespace legacy {

namespace {

// "in" followed by one or more digits only.
bool input_number(const char* name, int32_t* number) {
  if (name == nullptr || std::strncmp(name, "in", 2) != 0 || name[2] == '\0') return false;
  for (const char* c = name + 2; *c != '\0'; ++c)
    if (*c < '0' || *c > '9') return false;
  *number = static_cast<int32_t>(std::strtol(name + 2, nullptr, 10));
  return true;
}

}  // namespace

// The nearest entry at or before `from` that defines `name` (hidden built-in defaults aside).
GlobalList* CCoreComputeEng::defining_entry(const char* name, GlobalList* from) const {
  for (sGlobalList* e = from; e != nullptr; e = e->_prev) {
    if (defines(e->_global, name) && (e->_global->_flags & HIDDEN_DEFAULT) == 0)
      return static_cast<GlobalList*>(e);
  }
  return nullptr;
}

void CCoreComputeEng::refresh_all() {
  for (GlobalList* e = list_.first; e != nullptr; e = static_cast<GlobalList*>(e->_next)) {
    if (e->_global->_type == GLOBAL_PLACEHOLDER) continue;
    e->_global->_flags |= NEEDS_COMPILE | VALUE_STALE;
    Fire_NotifyChanged(handle_of(e), REQUEST_OUT_OF_DATE);
  }
  processed_ = nullptr;
}

HRESULT CCoreComputeEng::SetVariable(const char* name, sAnyval* value) {
  if (name == nullptr) return E_POINTER;
  if (allocator_ == nullptr) return E_FAIL;
  const bool given = value != nullptr;
  Anyval* v = given ? static_cast<Anyval*>(value) : value_of(make_number(allocator_, 0, 0));
  ceComputeRequest* request =
      ceComputeRequest::mk(allocator_, Defn::mk(allocator_, value_of(aIdentifier::mk(allocator_, name)), v), false);
  if (builtin_anchor_ != HANDLE_FIRST) {
    if (GlobalList* found = defining_entry(name, resolve(builtin_anchor_)))
      return update(handle_of(found), request);
  }
  int32_t made = 0;
  const HRESULT hr = addAfter(HANDLE_FIRST, request, &made);
  if (hr == S_OK) {
    builtin_anchor_ = made;
    if (!given) resolve(made)->_global->_flags |= HIDDEN_DEFAULT;
  }
  return hr;
}

HRESULT CCoreComputeEng::GetVariable(const char* name, sAnyval** value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  if (builtin_anchor_ == HANDLE_FIRST) return E_FAIL;
  GlobalList* found = defining_entry(name, resolve(builtin_anchor_));
  return found != nullptr ? getValue(handle_of(found), value) : E_FAIL;
}

HRESULT CCoreComputeEng::GetVariableAt(int32_t handle, const char* name, sAnyval** value) {
  if (name == nullptr || value == nullptr) return E_POINTER;
  if (handle == HANDLE_FIRST) return E_FAIL;
  GlobalList* found = defining_entry(name, resolve(handle));
  if (found != nullptr) return getValue(handle_of(found), value);
  if (std::strcmp(name, "ORIGIN") == 0 && allocator_ != nullptr) {
    *value = value_of(make_number(allocator_, origin_, 0));
    return S_OK;
  }
  return E_FAIL;
}

HRESULT CCoreComputeEng::define_setting(const char* name, double value) {
  if (allocator_ == nullptr) return E_FAIL;
  return SetVariable(name, value_of(make_number(allocator_, value, 0)));
}

#define TS_SETTING(NAME, FIELD, TYPE)                                    \
  HRESULT CCoreComputeEng::get_##NAME(TYPE* value) {                     \
    return ts::hand_out(value, FIELD);                                   \
  }                                                                      \
  HRESULT CCoreComputeEng::put_##NAME(TYPE value) {                      \
    const HRESULT hr = define_setting(#NAME, static_cast<double>(value)); \
    if (hr >= 0) {                                                       \
      FIELD = value;                                                     \
      refresh_all();                                                     \
    }                                                                    \
    return hr;                                                           \
  }
TS_SETTING(TOL, tol_, double)
TS_SETTING(CTOL, ctol_, double)
TS_SETTING(ORIGIN, origin_, int32_t)
TS_SETTING(PRNCOLWIDTH, column_width_, int32_t)
TS_SETTING(PRNPRECISION, precision_, int32_t)
#undef TS_SETTING

HRESULT CCoreComputeEng::get_Seed(int32_t* value) { return ts::hand_out(value, seed_as_set_); }

HRESULT CCoreComputeEng::put_Seed(int32_t value) {
  seed_as_set_ = working_seed_ = value == 0 ? 1 : value;
  refresh_all();
  return S_OK;
}

HRESULT CCoreComputeEng::get_UnitSystem(int32_t* value) {
  return ts::hand_out(value, unit_system_);
}

HRESULT CCoreComputeEng::put_UnitSystem(int32_t value) {
  if (value != unit_system_) {
    unit_system_ = value;
    refresh_all();
  }
  return S_OK;
}

HRESULT CCoreComputeEng::get_ExactEquality(int32_t* value) {
  return ts::hand_out(value, exact_equality_);
}

HRESULT CCoreComputeEng::put_ExactEquality(int32_t value) {
  exact_equality_ = value;
  refresh_all();
  return S_OK;
}

HRESULT CCoreComputeEng::SetInput(int32_t, sAnyval*) { return S_OK; }

HRESULT CCoreComputeEng::SetVariable2(const char* name, sAnyval* value) {
  int32_t number = 0;
  if (!input_number(name, &number)) return E_INVALIDARG;
  inputs_[number] = static_cast<Anyval*>(value);
  refresh_all();
  return S_OK;
}

HRESULT CCoreComputeEng::put_CWD(const char* folder) {
  if (folder == nullptr) return E_POINTER;
  if (allocator_ == nullptr) return E_FAIL;
  return SetVariable("CWD", value_of(aString::mk(allocator_, folder)));
}

HRESULT CCoreComputeEng::GetOutput(int32_t index, sAnyval** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  const std::string name = "out" + std::to_string(index);
  GlobalList* found = defining_entry(name.c_str(), list_.last);
  if (found == nullptr) return S_FALSE;
  sAnyval* ignored = nullptr;
  getValue(handle_of(found), &ignored);
  found = defining_entry(name.c_str(), list_.last);
  if (found == nullptr) return S_OK;
  Anyval* v = static_cast<Anyval*>(found->_global->_computed_value);
  if (v != nullptr && defines_several(found->_global) && !is_kind(v, Err)) v = value_of_name(v, found->_global, name.c_str());
  *value = v;
  return S_OK;
}

HRESULT CCoreComputeEng::RemoveVariable(const char* name) {
  if (name == nullptr) return E_POINTER;
  if (builtin_anchor_ == HANDLE_FIRST || allocator_ == nullptr) return S_OK;
  GlobalList* found = defining_entry(name, resolve(builtin_anchor_));
  if (found != nullptr) update(handle_of(found), ceComputeRequest::mk(allocator_, static_cast<Cons*>(nullptr)));
  return S_OK;
}

HRESULT CCoreComputeEng::DefineSingle(const char*, sAnyval*) { return S_FALSE; }

}  // namespace legacy
