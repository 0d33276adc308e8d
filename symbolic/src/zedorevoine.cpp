#include "zedorevoine.h"

#include <cstring>
#include <new>
#include <string>

#include "kernel_link.h"
#include "keyword_set.h"
#include "maple_expression.h"
#include "value_of.h"
#include "values/allocator.h"
#include "values/message_keys.h"

namespace symbridge {
namespace {

const char* head_name(const sAnyval* v) {
  if (v == nullptr || v->type != List || as<sList>(v)->_list == nullptr) return nullptr;
  const sAnyval* head = as<sList>(v)->_list->_hd;
  return head && head->type == Id ? as<aIdentifier>(head)->name() : nullptr;
}

bool is_head(const sAnyval* v, const char* name) {
  const char* h = head_name(v);
  return h != nullptr && std::strcmp(h, name) == 0;
}

// Puts the call contexts of the kernel link and of the translator back when the
// evaluation ends, also on failure.
class ContextScope {
 public:
  ContextScope(CAnyvalToStr& translator, XfnCallContext* ctx)
      : translator_(translator), link_previous_(set_kernel_context(ctx)),
        translator_previous_(translator.set_context(ctx)) {}
  ~ContextScope() { restore(); }
  void restore() {
    if (restored_) return;
    restored_ = true;
    set_kernel_context(link_previous_);
    translator_.set_context(translator_previous_);
  }

 private:
  CAnyvalToStr& translator_;
  XfnCallContext* link_previous_;
  XfnCallContext* translator_previous_;
  bool restored_ = false;
};

}  // namespace

// The kernel starts with the first request, not here: programs that make no symbolic
// request never start it.
HRESULT CZedorEvoine::Initialize(IUnknown* site) {
  if (site == nullptr) return 1;
  ItsAllocator* gc = *reinterpret_cast<ItsAllocator* const*>(site);
  return gc == nullptr ? 1 : 0;
}

HRESULT CZedorEvoine::Eval(XfnCallContext* ctx, int32_t, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  if (ctx == nullptr || ctx->gc == nullptr) return E_INVALIDARG;
  Anyval* request = inputs ? static_cast<Anyval*>(inputs[0]) : nullptr;
  // The kernel's start (its library and keywords) is not the request's: no stop ends it halfway.
  bool started = false;
  try {
    started = start_kernel() && load_keyword_set(ctx->gc);
  } catch (...) {
  }
  if (!started) {
    try {
      *result = value_of(aError::mk(ctx->gc, keys::KERNEL_FAIL, 0, 0, nullptr, nullptr));
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return 1;
  }
  ContextScope scope(translator_, ctx);
  auto fail = [&](const char* key) -> HRESULT {
    scope.restore();
    try {
      *result = value_of(aError::mk(ctx->gc, key, 0, 0, nullptr, nullptr));
    } catch (...) {
      return E_OUTOFMEMORY;
    }
    return 1;
  };
  try {
    Anyval* answer = nullptr;
    if (is_head(request, "-Solve")) {
      CSolveBlock r(this, &translator_, request);
      answer = r.evaluate();
    } else if (is_head(request, "-is_keyword")) {
      CKeywordTest r(this, &translator_, request);
      answer = r.evaluate();
    } else {
      CMapleExpression r(this, &translator_, request);
      answer = r.evaluate();
    }
    scope.restore();
    *result = answer;
    return 0;
  } catch (const char* key) {
    return fail(key ? key : keys::UNKNOWN_ERROR);
  } catch (sAnyval* error) {
    scope.restore();
    *result = error;
    return 1;
  } catch (...) {
    const std::string text = kernel_failure_text();
    return fail(text.empty() ? keys::UNKNOWN_ERROR : text.c_str());
  }
}

}  // namespace symbridge
