#include "sheetcore/eq_region.h"

#include "sheetcore/document.h"
#include "valuetemplates/template_reader.h"
#include "values/views.h"
#include "xfn/compaction.h"

#include "sheetcore/function_manager_link.h"

void eqRegion::set_request(std::string text) {
  request_ = std::move(text);
  status_ |= ST_SEND | ST_SEND_AGAIN;
}

sceComputeRequest* eqRegion::build_request() {
  ItsAllocator* gc = doc_ != nullptr ? doc_->allocator() : nullptr;
  if (gc == nullptr) return nullptr;
  Anyval* value = anyval_format(gc, request_.c_str());
  if (value == nullptr) return nullptr;
  ceComputeRequest* request = ceComputeRequest::mk(gc, _Eval, value, nullptr, nullptr, false);
  return CompactComputeRequest(gc, get_function_manager(), request);
}

long eqRegion::place_after() const {
  if (getParent() == nullptr || getParent()->getFirstKid() == this) return -3;
  for (docDisplayableObject* p = getPrevSib(); p != nullptr; p = p->getPrevSib()) {
    auto* r = static_cast<docRegion*>(p);
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->handle_ != -3) return eq->handle_;
    if (r->getParent() != nullptr && r->getParent()->getFirstKid() == r) break;
  }
  return -3;
}

long eqRegion::place_before() const {
  if (getParent() == nullptr || getParent()->getLastKid() == this) return -3;
  for (docDisplayableObject* n = getNextSib(); n != nullptr; n = n->getNextSib()) {
    auto* r = static_cast<docRegion*>(n);
    if (eqRegion* eq = r->castToEq(); eq != nullptr && eq->handle_ != -3) return eq->handle_;
    if (r->getParent() != nullptr && r->getParent()->getLastKid() == r) break;
  }
  return -3;
}

void eqRegion::insert_into_compute_list(docDocument* doc) {
  if (doc == nullptr || doc->engine() == nullptr || handle_ != -3) return;
  sceComputeRequest* request = build_request();
  if (request == nullptr) return;
  // After the nearest earlier request, else before the nearest later one, else at the end.
  int32_t handle = -3;
  const long after = place_after();
  const long before = after == -3 ? place_before() : -3;
  const HRESULT hr =
      after != -3    ? doc->engine()->addAfter(static_cast<int32_t>(after), request, &handle)
      : before != -3 ? doc->engine()->addBefore(static_cast<int32_t>(before), request, &handle)
                     : doc->engine()->addAfter(REQUEST_LAST, request, &handle);
  if (FAILED(hr)) return;
  handle_ = handle;
  ++sent_;
  doc->addHandle(this, handle_);
  status_ = (status_ & ~(ST_SEND | ST_SEND_AGAIN)) | ST_PENDING;
}

void eqRegion::remove_from_compute_list(docDocument* doc) {
  if (handle_ == -3) return;
  if (doc != nullptr) {
    if (doc->engine() != nullptr) {
      int32_t previous = 0;
      doc->engine()->remove(static_cast<int32_t>(handle_), &previous);
    }
    doc->removeHandle(handle_);
  }
  handle_ = -3;
}

void eqRegion::UpdateToComputeEngine(ICEngServer2* engine) {
  if (engine == nullptr || doc_ == nullptr || (status_ & (ST_SEND | ST_SEND_AGAIN)) == 0) return;
  if (handle_ == -3) {
    insert_into_compute_list(doc_);
    return;
  }
  sceComputeRequest* request = build_request();
  if (request == nullptr) return;
  if (FAILED(engine->update(static_cast<int32_t>(handle_), request))) return;
  ++sent_;
  status_ = (status_ & ~(ST_SEND | ST_SEND_AGAIN)) | ST_PENDING;
}

void eqRegion::GetAnswerFromComputeEngine(ICEngServer2* engine) {
  if (engine == nullptr || handle_ == -3) return;
  sAnyval* value = nullptr;
  if (FAILED(engine->getValue(static_cast<int32_t>(handle_), &value))) return;
  answer_[0] = value;
  error_key_.clear();
  if (value != nullptr && !is_pseudo_pointer(value) && value->type == Err &&
      as<sError>(value)->description != nullptr)
    error_key_ = as<sError>(value)->description->data.val;
  status_ &= ~(ST_PENDING | ST_COMPUTING);
}

void eqRegion::Update(ICEngServer2* engine) {
  UpdateToComputeEngine(engine);
  GetAnswerFromComputeEngine(engine);
}

HRESULT eqRegion::NotifyChanged(long, int status) {
  ++notifications_;
  switch (status) {
    case 1:
      status_ |= ST_COMPUTING;
      break;
    case 3:
      status_ &= ~ST_COMPUTING;
      status_ |= ST_PENDING;
      break;
    default:
      status_ |= ST_PENDING | ST_REDRAW;
      break;
  }
  return S_OK;
}

HRESULT eqRegion::NotifyError(long, sAnyval*, sAnyval* error) {
  ++notifications_;
  status_ &= ~ST_COMPUTING;
  if (error != nullptr && !is_pseudo_pointer(error) && error->type == Err &&
      as<sError>(error)->description != nullptr)
    error_key_ = as<sError>(error)->description->data.val;
  return S_OK;
}
