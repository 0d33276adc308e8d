// The request store: handles, reading order, lazy values, and the queue of calls that arrive
// while an evaluation runs.
#include <gc/gc.h>

#include <sstream>
#include <vector>

#include "runtime/core_compute_eng.h"
#include "current_failure.h"
#include "evaluation_stack.h"
#include "enginesupport/request_sexpression.h"
#include "stored_requests.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// The value handed out with a queued answer, for the callers that read values only.
sString pending_record{Str, {const_cast<char*>("pending"), 8}};

// What a request that could not be recorded stands for: its error, under the names it would
// have defined, so that what reads them sees the error and not an earlier definition.
Anyval* failed_request_form(ItsAllocator* gc, const sceComputeRequest* request, Anyval* error) {
  Anyval* form = request_to_sexpression(request, gc);
  Anyval* lhs = nullptr;
  Anyval* rhs = nullptr;
  if (anyval_matches(form, "(-SINGLE_DEFINE %a %a)", &lhs, &rhs))
    return anyval_format(gc, "(-SINGLE_DEFINE %a %a)", lhs, error);
  if (anyval_matches(form, "(-DEFINE %a %a)", &lhs, &rhs) || anyval_matches(form, "(-OPT_DEFINE %a %a)", &lhs, &rhs))
    return anyval_format(gc, "(-DEFINE %a %a)", lhs, error);
  return error;
}

}  // namespace

UpdateRequest::UpdateRequest(CCoreComputeEng* engine, int32_t handle,
                             IGarbageCollector* collector, sceComputeRequest* request)
    : StoredRequest(engine, handle), collector_(collector) {
  if (collector_ == nullptr || FAILED(collector_->AllocHandle(&cell_)) || cell_ == nullptr) {
    collector_ = nullptr;
    cell_ = static_cast<sAnyval**>(GC_MALLOC_UNCOLLECTABLE(sizeof(sAnyval*)));
    if (cell_ == nullptr) throw std::bad_alloc();
  }
  *cell_ = reinterpret_cast<sAnyval*>(request);
}

UpdateRequest::~UpdateRequest() {
  if (collector_ != nullptr)
    collector_->RemoveHandle(cell_);
  else
    GC_FREE(cell_);
}

void UpdateRequest::Perform() {
  engine_->update(handle_, reinterpret_cast<sceComputeRequest*>(*cell_));
}

bool UpdateRequest::SupersedesEarlier() const {
  const auto* request = reinterpret_cast<const sceComputeRequest*>(*cell_);
  return request == nullptr || request->_compute_request_type != _unit_modify;
}

CENode* CCoreComputeEng::resolve(int32_t handle) const {
  if (handle == REQUEST_LAST) return static_cast<CENode*>(nodes_.last);
  if (handle == REQUEST_BUILTINS)
    return last_builtin_ != nullptr ? last_builtin_ : static_cast<CENode*>(nodes_.first);
  return nodes_by_handle_.find(handle);
}

int32_t CCoreComputeEng::handle_of(const CENode* node) const {
  return node != nullptr ? node->handle : 0;
}

HRESULT CCoreComputeEng::addAfter(int32_t handle, sceComputeRequest* request,
                                  int32_t* new_handle) {
  return add(handle, request, new_handle, true);
}

HRESULT CCoreComputeEng::addBefore(int32_t handle, sceComputeRequest* request,
                                   int32_t* new_handle) {
  return add(handle, request, new_handle, false);
}

HRESULT CCoreComputeEng::add(int32_t handle, sceComputeRequest* request, int32_t* new_handle,
                             bool after) {
  if (new_handle != nullptr) *new_handle = 0;
  if (dep_manager_ == nullptr) return S_OK;
  try {
    return add_node(handle, request, new_handle, after);
  } catch (...) {
    HRESULT hr = E_FAIL;
    current_failure_value(allocator_, &hr);
    return hr;
  }
}

HRESULT CCoreComputeEng::add_node(int32_t handle, sceComputeRequest* request,
                                  int32_t* new_handle, bool after) {
  if (handle == REQUEST_BUILTINS && last_builtin_ != nullptr) {
    handle = handle_of(last_builtin_);
    after = true;
  }
  CENode* target = resolve(handle);
  auto* node = new CENode(this);
  int32_t id = next_handle_++;
  while (id == 0 || id == REQUEST_LAST || id == REQUEST_BUILTINS || nodes_by_handle_.find(id) != nullptr)
    id = next_handle_++;
  nodes_by_handle_.set(id, node);
  node->handle = id;
  if (new_handle != nullptr) *new_handle = id;
  if (target == nullptr) {
    // Only an empty list has no node to place by; anything else goes at the end.
    node->insert_after(nodes_.last);
  } else if (after) {
    node->insert_after(target);
  } else {
    node->insert_before(target);
  }
  return update(id, request);
}

HRESULT CCoreComputeEng::update(int32_t handle, sceComputeRequest* request) {
  HRESULT hr = S_OK;
  try {
    if (busy_ > 0) {
      enqueue(new UpdateRequest(this, handle, collector_, request));
      return S_OK;
    }
    if (CENode* node = resolve(handle)) {
      try {
        node->update(request);
      } catch (...) {
        // A request that cannot be recorded answers its failure as its value.
        Anyval* error = current_failure_value(allocator_, &hr);
        try {
          node->update(nullptr);
          node->define_from_request(failed_request_form(allocator_, request, error));
        } catch (...) {
        }
      }
    }
    run_pending();
  } catch (...) {
    current_failure_value(allocator_, &hr);
  }
  return hr;
}

HRESULT CCoreComputeEng::remove(int32_t handle, int32_t* previous) {
  CENode* node = resolve(handle);
  if (node == nullptr) return S_OK;
  if (previous != nullptr)
    *previous = handle_of(static_cast<CENode*>(node->OrdListNode::previous()));
  const int32_t id = handle_of(node);
  if (busy_ > 0) {
    node->quiet = 1;
    enqueue(new RemoveRequest(this, id));
    return S_OK;
  }
  drop_waiting(id);
  run_pending();
  if (resolve(id) == node) delete_node(node);
  return S_OK;
}

void CCoreComputeEng::delete_node(CENode* node) {
  if (node == last_builtin_) last_builtin_ = static_cast<CENode*>(node->OrdListNode::previous());
  const int32_t id = handle_of(node);
  delete node;
  nodes_by_handle_.erase(id);
}

HRESULT CCoreComputeEng::getValue(int32_t handle, sAnyval** value) {
  AnswerState state = AnswerState::done;
  return getAnswer(handle, value, &state);
}

HRESULT CCoreComputeEng::getAnswer(int32_t handle, sAnyval** value, AnswerState* state) {
  if (value == nullptr || state == nullptr) return E_POINTER;
  *value = value_of(sError_Invalid);
  *state = AnswerState::error;
  CENode* node = resolve(handle);
  if (node == nullptr) return S_OK;
  const int32_t id = handle_of(node);
  // Only a calculation this answer starts can be stopped for it.
  if (busy_ == 0) stopped_ = false;
  try {
    if (node->is_value_current()) {
      *value = node->client_value();
    } else if (busy_ > 0) {
      enqueue(new GetValueRequest(this, id));
      *value = reinterpret_cast<sAnyval*>(&pending_record);
      *state = AnswerState::queued;
      return S_OK;
    } else {
      // The whole calculation runs on the evaluation stack: its evaluations run there in place.
      bool removed = false;
      on_evaluation_stack([&] {
        run_pending();
        node = resolve(id);
        if (node == nullptr) {
          removed = true;
          return;
        }
        *value = node->client_value();
      });
      if (removed) return S_OK;
      Fire_NotifyChanged(id, REQUEST_VALUE_READY);
    }
    run_pending();
  } catch (aError* error) {
    clear_pending();
    *value = value_of(error);
  } catch (const std::bad_alloc&) {
    clear_pending();
    *value = value_of(sError_OutOfMemory);
  } catch (...) {
    clear_pending();
    *value = value_of(mkError(allocator_, keys::UNKNOWN_ERROR, 0, 0));
  }
  if (*value == nullptr) *value = value_of(sError_Invalid);
  *state = finished_answer_state(*value, stopped_);
  return S_OK;
}

void CCoreComputeEng::enqueue(StoredRequest* request) {
  const int32_t id = request->handle();
  std::vector<StoredRequest*> lookups;
  if (request->IsRemove() || request->SupersedesEarlier()) {
    std::deque<StoredRequest*> kept;
    for (StoredRequest* waiting : pending_) {
      if (waiting->handle() != id) {
        kept.push_back(waiting);
      } else if (request->IsRemove() || waiting->SupersedesEarlier()) {
        delete waiting;
      } else if (waiting->IsGetValue()) {
        lookups.push_back(waiting);
      } else {
        kept.push_back(waiting);
      }
    }
    pending_.swap(kept);
  }
  pending_.push_back(request);
  for (StoredRequest* lookup : lookups) pending_.push_back(lookup);
}

void CCoreComputeEng::drop_waiting(int32_t handle) {
  std::deque<StoredRequest*> kept;
  for (StoredRequest* waiting : pending_) {
    if (waiting->handle() == handle)
      delete waiting;
    else
      kept.push_back(waiting);
  }
  pending_.swap(kept);
}

void CCoreComputeEng::run_pending() {
  if (busy_ > 0 || queue_running_) return;
  queue_running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{queue_running_};
  while (!pending_.empty()) {
    StoredRequest* request = pending_.front();
    pending_.pop_front();
    try {
      request->Perform();
    } catch (...) {
      delete request;
      throw;
    }
    delete request;
  }
}

void CCoreComputeEng::clear_pending() {
  for (StoredRequest* request : pending_) delete request;
  pending_.clear();
}

std::string CCoreComputeEng::pending_text() const {
  std::ostringstream out;
  for (const StoredRequest* request : pending_) {
    const char* kind = request->IsRemove() ? "remove" : request->IsGetValue() ? "get" : "update";
    out << (out.tellp() > 0 ? " " : "") << kind << " " << request->handle();
  }
  return out.str();
}
