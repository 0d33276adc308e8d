// The built-in variables (IBuiltInEx): definitions kept in a block of requests at the top of
// the worksheet, and the engine's settings (seed, unit system, exact equality).
#include <cstdio>
#include <string>

#include "current_failure.h"
#include "platform/out_value.h"
#include "runtime/core_compute_eng.h"
#include "core/number_rules.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "valuetemplates/template_reader.h"
#include "valuehelpers/engine_values.h"

namespace {

std::string indexed_name(const char* prefix, int32_t index) {
  return prefix + std::to_string(index);
}

}  // namespace

Anyval* CCoreComputeEng::number(double value) {
  sComplex* z = make_number(allocator_, value, 0);
  return value_of(z);
}

CENode* CCoreComputeEng::defining_builtin(const char* name) {
  if (last_builtin_ == nullptr || dep_manager_ == nullptr) return nullptr;
  return static_cast<CENode*>(
      dep_manager_->find_request_record(name, last_builtin_, DEFINITION_AT_OR_BEFORE));
}

HRESULT CCoreComputeEng::define_by_name(const char* name, sceComputeRequest* request) {
  if (CENode* defining = defining_builtin(name)) return update(handle_of(defining), request);
  int32_t added = 0;
  const HRESULT hr = last_builtin_ != nullptr
                         ? addAfter(handle_of(last_builtin_), request, &added)
                         : addBefore(REQUEST_BUILTINS, request, &added);
  if (CENode* node = resolve(added)) last_builtin_ = node;
  return hr;
}

HRESULT CCoreComputeEng::SetVariable(const char* name, sAnyval* value) {
  if (name == nullptr) return E_POINTER;
  if (allocator_ == nullptr || dep_manager_ == nullptr) return E_FAIL;
  try {
    if (value == nullptr) value = value_of(sComplexZero);
    if (is_kind(value, Num) && last_builtin_ != nullptr) {
      const std::string twin = std::string(name) + "-s-";
      CENode* numeric = defining_builtin(name);
      CENode* symbolic = defining_builtin(twin.c_str());
      if (numeric != nullptr && symbolic != nullptr &&
          dep_manager_->define_literal(numeric, name, static_cast<Anyval*>(value)) &&
          dep_manager_->define_literal(symbolic, twin.c_str(), static_cast<Anyval*>(value)))
        return S_OK;
    }
    Defn* definition = Defn::mk(allocator_, value_of(aIdentifier::mk(allocator_, name)),
                                static_cast<Anyval*>(value));
    return define_by_name(name, ceComputeRequest::mk(allocator_, definition, false));
  } catch (...) {
    HRESULT hr = E_FAIL;
    current_failure_value(allocator_, &hr);
    return hr;
  }
}

HRESULT CCoreComputeEng::SetVariable2(const char* name, sAnyval* value) {
  return SetVariable(name, value);
}

HRESULT CCoreComputeEng::DefineSingle(const char* name, sAnyval* value) {
  if (name == nullptr) return E_POINTER;
  if (allocator_ == nullptr || dep_manager_ == nullptr) return E_FAIL;
  try {
    Anyval* expression = anyval_format(allocator_, "(-SINGLE_DEFINE %i %a)", name, value);
    return define_by_name(
        name, ceComputeRequest::mk(allocator_, _Eval, expression, nullptr, nullptr, false));
  } catch (...) {
    HRESULT hr = E_FAIL;
    current_failure_value(allocator_, &hr);
    return hr;
  }
}

HRESULT CCoreComputeEng::RemoveVariable(const char* name) {
  if (name == nullptr) return S_OK;
  CENode* defining = defining_builtin(name);
  if (defining == nullptr) return S_OK;
  if (defining == last_builtin_)
    last_builtin_ = static_cast<CENode*>(defining->OrdListNode::previous());
  remove(handle_of(defining), nullptr);
  return S_OK;
}

HRESULT CCoreComputeEng::GetVariable(const char* name, sAnyval** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (name == nullptr || last_builtin_ == nullptr || dep_manager_ == nullptr) return E_FAIL;
  try {
    *value = dep_manager_->get_value(name, last_builtin_, DEFINITION_AT_OR_BEFORE);
  } catch (aError* error) {
    *value = value_of(error);
  } catch (...) {
    *value = nullptr;
  }
  return *value != nullptr ? S_OK : E_FAIL;
}

HRESULT CCoreComputeEng::GetVariableAt(int32_t handle, const char* name, sAnyval** value) {
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  CENode* node = resolve(handle);
  if (name == nullptr || node == nullptr || dep_manager_ == nullptr) return E_FAIL;
  try {
    *value = dep_manager_->get_value(name, node, DEFINITION_AT_OR_BEFORE);
  } catch (aError* error) {
    *value = value_of(error);
  } catch (...) {
    *value = nullptr;
  }
  return *value != nullptr ? S_OK : E_FAIL;
}

HRESULT CCoreComputeEng::GetOutput(int32_t index, sAnyval** value) {
  const std::string name = indexed_name("out", index);
  return GetVariableAt(REQUEST_LAST, name.c_str(), value) == S_OK ? S_OK : S_FALSE;
}

HRESULT CCoreComputeEng::number_variable(const char* name, double* value) {
  if (value == nullptr) return E_POINTER;
  *value = 0;
  sAnyval* v = nullptr;
  if (GetVariable(name, &v) != S_OK || !is_kind(v, Num)) return S_FALSE;
  *value = as<sComplex>(v)->data.rp;
  return S_OK;
}

HRESULT CCoreComputeEng::integer_variable(const char* name, int32_t* value) {
  if (value == nullptr) return E_POINTER;
  *value = 0;
  sAnyval* v = nullptr;
  if (GetVariable(name, &v) != S_OK) return S_FALSE;
  try {
    *value = integer_of(v, "not an integer");
  } catch (const char*) {
    *value = 0;
    return S_FALSE;
  }
  return S_OK;
}

HRESULT CCoreComputeEng::get_TOL(double* value) { return number_variable("TOL", value); }
HRESULT CCoreComputeEng::get_CTOL(double* value) { return number_variable("CTOL", value); }
HRESULT CCoreComputeEng::get_ORIGIN(int32_t* value) { return integer_variable("ORIGIN", value); }
HRESULT CCoreComputeEng::get_PRNCOLWIDTH(int32_t* value) {
  return integer_variable("PRNCOLWIDTH", value);
}
HRESULT CCoreComputeEng::get_PRNPRECISION(int32_t* value) {
  return integer_variable("PRNPRECISION", value);
}

HRESULT CCoreComputeEng::get_Seed(int32_t* value) { return ts::hand_out(value, seed_as_set_); }

HRESULT CCoreComputeEng::get_UnitSystem(int32_t* value) {
  return ts::hand_out(value, unit_system_);
}

HRESULT CCoreComputeEng::get_ExactEquality(int32_t* value) {
  return ts::hand_out(value, exact_equality_);
}

HRESULT CCoreComputeEng::put_TOL(double value) {
  return allocator_ != nullptr ? SetVariable("TOL", number(value)) : S_OK;
}
HRESULT CCoreComputeEng::put_CTOL(double value) {
  return allocator_ != nullptr ? SetVariable("CTOL", number(value)) : S_OK;
}
HRESULT CCoreComputeEng::put_ORIGIN(int32_t value) {
  return allocator_ != nullptr ? SetVariable("ORIGIN", number(value)) : S_OK;
}
HRESULT CCoreComputeEng::put_PRNCOLWIDTH(int32_t value) {
  return allocator_ != nullptr ? SetVariable("PRNCOLWIDTH", number(static_cast<uint32_t>(value)))
                               : S_OK;
}
HRESULT CCoreComputeEng::put_PRNPRECISION(int32_t value) {
  return allocator_ != nullptr
             ? SetVariable("PRNPRECISION", number(static_cast<uint32_t>(value)))
             : S_OK;
}

HRESULT CCoreComputeEng::SetInput(int32_t index, sAnyval* value) {
  const std::string name = indexed_name("in", index);
  return SetVariable(name.c_str(), value);
}

HRESULT CCoreComputeEng::put_CWD(const char* folder) {
  if (allocator_ == nullptr || folder == nullptr) return S_OK;
  return SetVariable("CWD", value_of(aString::mk(allocator_, folder)));
}

void CCoreComputeEng::invalidate_all() {
  if (dep_manager_ != nullptr) dep_manager_->reset_all_values();
}

HRESULT CCoreComputeEng::put_Seed(int32_t value) {
  if (value == 0) value = 1;
  seed_as_set_ = working_seed_ = value;
  invalidate_all();
  return S_OK;
}

HRESULT CCoreComputeEng::put_UnitSystem(int32_t value) {
  if (value == unit_system_) return S_OK;
  unit_system_ = value;
  invalidate_all();
  return S_OK;
}

HRESULT CCoreComputeEng::put_ExactEquality(int32_t value) {
  exact_equality_ = value;
  invalidate_all();
  return S_OK;
}
