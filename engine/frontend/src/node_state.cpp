// The state base (the behaviour of ordinary requests), the Given and error states, the state
// switch and the follower walks.
#include "node_state.h"

#include "pp_list.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"

PPNodeState::PPNodeState(int32_t kind, PPNode* node, sceComputeRequest* request)
    : request_(request),
      hasRequest_(request != nullptr),
      definition_(request != nullptr && request->_compute_request_type == _Define),
      kind_(kind),
      node_(node) {}

PPList* PPNodeState::list() const { return node_->list(); }
ICEngServer2* PPNodeState::core() const { return list()->core(); }

namespace {

PPNodeState* state_of(const PPNode* node) { return node != nullptr ? node->state() : nullptr; }

}  // namespace

int32_t PPNodeState::corePosition() {
  const int32_t own = ownCorePosition();
  return own != NO_CORE_HANDLE ? own : positionBeforeNode();
}

int32_t PPNodeState::globalPosition() {
  for (const PPNodeState* s = this; s != nullptr; s = state_of(s->node_->previousNode())) {
    const int32_t own = const_cast<PPNodeState*>(s)->ownGlobalPosition();
    if (own != NO_CORE_HANDLE) return own;
  }
  return CORE_FRONT;
}

int32_t PPNodeState::positionBeforeNode() {
  for (PPNode* p = node_->previousNode(); p != nullptr; p = p->previousNode()) {
    PPNodeState* s = p->state();
    if (s == nullptr) continue;
    const int32_t own = s->ownCorePosition();
    if (own != NO_CORE_HANDLE) return own;
  }
  // Before every ordinary request: after the global definitions.
  if (PPNodeState* last = state_of(list()->lastNode())) return last->globalPosition();
  return CORE_FRONT;
}

void PPNodeState::release() { delete this; }

int32_t PPNodeState::addAt(int32_t position, sceComputeRequest* request, bool map) {
  int32_t handle = 0;
  list()->noteResult(position == CORE_FRONT ? core()->addBefore(CORE_FRONT, request, &handle)
                                            : core()->addAfter(position, request, &handle));
  if (handle == 0) return NO_CORE_HANDLE;  // the core took nothing (not initialised)
  if (map) list()->mapCoreHandle(handle, node_);
  return handle;
}

int32_t PPNodeState::removeHandle(int32_t& handle) {
  if (handle == NO_CORE_HANDLE) return NO_CORE_HANDLE;
  const int32_t removed = handle;
  handle = NO_CORE_HANDLE;
  int32_t previous = 0;
  // The core may still report on the request while it goes: the node answers until then.
  const HRESULT hr = core()->remove(removed, &previous);
  list()->unmapCoreHandle(removed);
  return hr;
}

int32_t PPNodeState::addToCore() {
  coreHandle_ = addAt(positionBeforeNode(), request());
  return list()->nextFreeHandle();
}

int32_t PPNodeState::removeFromCore() { return removeHandle(coreHandle_); }

PPNodeState* PPNodeState::reprocess(sceComputeRequest* request) {
  if (switching_ || readingValue_) return this;
  return switchTo(classifyRequest(node_, request));
}

PPNodeState* PPNodeState::switchTo(PPNodeState* next) {
  switching_ = true;
  if (next->kind() == kind_) {
    node_->setState(next);
    next->takeOver(this);
  } else {
    removeFromCore();
    node_->setState(next);
    next->registerBlockRole();
    next->switching_ = true;
    notifyFollowers();
    next->addToCore();  // the node keeps its client handle
    next->notifyFollowers();
  }
  next->switching_ = false;
  switching_ = false;
  release();
  return next;
}

void PPNodeState::takeOver(PPNodeState* old) {
  coreHandle_ = old->coreHandle_;
  updateCore();
}

void PPNodeState::registerBlockRole() { list()->leaveBlockSets(node_); }

void PPNodeState::notifyFollowers() {}

void PPNodeState::updateCore() {
  if (coreHandle_ != NO_CORE_HANDLE) list()->noteResult(core()->update(coreHandle_, request()));
}

void PPNodeState::replaceRequest(sceComputeRequest* request) {
  if (coreHandle_ != NO_CORE_HANDLE) list()->noteResult(core()->update(coreHandle_, request));
}

void PPNodeState::readCore(int32_t handle, sAnyval** out) {
  const bool was = readingValue_;
  readingValue_ = true;
  list()->readCore(handle, out);
  readingValue_ = was;
}

void PPNodeState::getValue(sAnyval** out) {
  *out = nullptr;
  if (!hasRequest_) return;
  if (definition_ && list()->insideSolveBlock(node_)) {
    *out =
        value_of(aError::mk(list()->allocator(), keys::DEF_NOT_IN_SOLVE, 0, 0, nullptr, nullptr));
    return;
  }
  if (coreHandle_ == NO_CORE_HANDLE) return;
  readCore(coreHandle_, out);
}

HRESULT PPNodeState::getVariableAt(const char* name, sAnyval** out) {
  if (coreHandle_ != NO_CORE_HANDLE) {
    ts::ComPtr<IBuiltInEx> builtins;
    if (SUCCEEDED(ts::ComPtr<ICEngServer2>(core()).QueryInterface(builtins)) && builtins)
      return builtins->GetVariableAt(coreHandle_, name, out);
  }
  if (out != nullptr) *out = nullptr;
  return S_FALSE;
}

void PPNodeState::reprocessToBoundary() {
  for (PPNode* n = node_->nextNode(); n != nullptr; n = n->nextNode()) {
    n->rewalk(true);
    const int32_t k = n->kind();
    if (k == KIND_GIVEN || k == KIND_FIND) break;
  }
}

void PPNodeState::closeAfterConstraint() {
  for (PPNode* n = node_->nextNode(); n != nullptr; n = n->nextNode()) {
    const int32_t k = n->kind();
    if (k == KIND_FIND) {
      n->rewalk(true);
      return;
    }
    if (k == KIND_ERROR) {
      n->rewalk(true);
      if (n->kind() == KIND_FIND) return;
    }
  }
}

// ---- Standard ----

int32_t PPNS_Standard::addToCore() {
  const int32_t next = PPNodeState::addToCore();
  request_.set(nullptr);
  return next;
}

void PPNS_Standard::updateCore() {
  PPNodeState::updateCore();
  request_.set(nullptr);
}

// ---- Given ----

int32_t PPNS_Given::addToCore() { return list()->nextFreeHandle(); }

void PPNS_Given::registerBlockRole() { list()->enterGiven(node_); }

// ---- Error ----

PPNS_Error::PPNS_Error(PPNode* node, const char* message)
    : PPNodeState(KIND_ERROR, node, nullptr),
      error_(aError::mk(node->list()->allocator(), message, 0, 0, nullptr, nullptr)) {}

int32_t PPNS_Error::addToCore() {
  node_->notifyChanged(REQUEST_OUT_OF_DATE);
  return list()->nextFreeHandle();
}

void PPNS_Error::updateCore() { node_->notifyChanged(REQUEST_OUT_OF_DATE); }
