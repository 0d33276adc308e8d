#include "pp_list.h"

#include "node_state.h"

// ---- PPNode ----

PPNode::PPNode(sceComputeRequest* request, PPList* list)
    : OrdListNode(list->order()), list_(list), request_(request) {
  state_ = classifyRequest(this, request);
}

PPNode::~PPNode() {
  if (state_ != nullptr) state_->release();
}

void PPNode::setRequest(sceComputeRequest* request) {
  // A unit modification goes to the core as the unit to show the value in (without a value: no
  // unit, as the older engine takes it); the node's own request stays, so a closing call keeps
  // its block.
  if (request != nullptr && request->_compute_request_type == _unit_modify && state_ != nullptr) {
    state_->replaceRequest(request);
    return;
  }
  request_.set(request);
  rewalk(false);
}

void PPNode::takeRequest(sceComputeRequest* request, PPNodeState* walked, bool inCore) {
  request_.set(request);
  if (inCore) {
    state_ = state_->switchTo(walked);
    return;
  }
  state_->release();
  state_ = walked;
}

void PPNode::rewalk(bool notify) {
  if (state_ != nullptr && !deleting_) state_ = state_->reprocess(request());
  if (notify) notifyChanged(REQUEST_OUT_OF_DATE);
}

void PPNode::notifyChanged(int32_t status) {
  if (deleting_ || clientHandle_ == -1 || list_->client() == nullptr) return;
  list_->client()->NotifyChanged(clientHandle_, status);
}

void PPNode::insertAfter(int32_t position) {
  PPNode* target = list_->findNode(position);
  insert_after(target != nullptr ? target : list_->lastNode());
}

void PPNode::insertBefore(int32_t position) {
  PPNode* target = list_->findNode(position);
  if (target != nullptr)
    insert_before(target);
  else
    insert_after(list_->lastNode());  // a position that names no node appends
}

void PPNode::getValue(sAnyval** out) {
  *out = nullptr;
  if (state_ != nullptr) state_->getValue(out);
}

HRESULT PPNode::getVariableAt(const char* name, sAnyval** out) {
  if (state_ != nullptr) return state_->getVariableAt(name, out);
  if (out != nullptr) *out = nullptr;
  return S_FALSE;
}

int32_t PPNode::kind() const {
  if (deleting_ || state_ == nullptr) return KIND_STANDARD;
  return state_->kind();
}

void PPNode::destroy() {
  deleting_ = true;
  if (state_ != nullptr) state_->notifyFollowers();
  list_->unmapHandle(clientHandle_);
  if (state_ != nullptr) state_->removeFromCore();
  remove();
  PPNodeState* state = state_;
  state_ = nullptr;
  if (state != nullptr) state->release();
  list_->leaveBlockSets(this);
}

// ---- PPList ----

PPNode* PPList::findNode(int32_t handle) const {
  if (handle == -2) return firstNode();
  if (handle == -1) return lastNode();
  return handleMap_.find(handle);
}

int32_t PPList::nextFreeHandle() {
  while (nextHandle_ < 0 || handleMap_.find(nextHandle_) != nullptr) ++nextHandle_;
  return nextHandle_;
}

void PPList::mapHandle(int32_t handle, PPNode* node) {
  handleMap_.set(handle, node);
  // Once handed out a number is passed for good, even when its node goes again at once.
  if (handle >= nextHandle_ && handle < INT32_MAX) nextHandle_ = handle + 1;
}

void PPList::unmapHandle(int32_t handle) { handleMap_.erase(handle); }

void PPList::mapCoreHandle(int32_t coreHandle, PPNode* node) { coreHandleMap_.set(coreHandle, node); }

void PPList::unmapCoreHandle(int32_t coreHandle) { coreHandleMap_.erase(coreHandle); }

PPNode* PPList::findNodeByCoreHandle(int32_t coreHandle) const {
  return coreHandleMap_.find(coreHandle);
}

namespace {

template <class Set>
void erase_node(Set& set, PPNode* node) {
  for (auto it = set.lower_bound(node); it != set.end() && (*it)->key() == node->key(); ++it) {
    if (*it == node) {
      set.erase(it);
      return;
    }
  }
  // Not found by key (the node's key may have been renumbered since): look at every member.
  for (auto it = set.begin(); it != set.end(); ++it) {
    if (*it == node) {
      set.erase(it);
      return;
    }
  }
}

}  // namespace

void PPList::enterFind(PPNode* node) {
  if (legacy_) return;
  erase_node(givenSet_, node);
  erase_node(findSet_, node);
  findSet_.insert(node);
}

void PPList::enterGiven(PPNode* node) {
  if (legacy_) return;
  erase_node(findSet_, node);
  erase_node(givenSet_, node);
  givenSet_.insert(node);
}

void PPList::leaveBlockSets(PPNode* node) {
  erase_node(findSet_, node);
  erase_node(givenSet_, node);
}

const PPNode* PPList::lastBefore(const BlockSet& set, const PPNode* node) {
  auto it = set.lower_bound(const_cast<PPNode*>(node));
  while (it != set.begin()) {
    --it;
    if (!(*it)->deleting()) return *it;
  }
  return nullptr;
}

bool PPList::insideSolveBlock(const PPNode* node) const {
  if (legacy_) {
    for (const PPNode* n = node->previousNode(); n != nullptr; n = n->previousNode()) {
      const int32_t k = n->kind();
      if (k == KIND_GIVEN) return true;
      if (k == KIND_FIND) return false;
    }
    return false;
  }
  const PPNode* given = lastBefore(givenSet_, node);
  if (given == nullptr) return false;
  const PPNode* find = lastBefore(findSet_, node);
  return find == nullptr || find->key() < given->key();
}

void PPList::add(int32_t position, sceComputeRequest* request, int32_t* newHandle, bool after) {
  sceComputeRequest* placeholder =
      ceComputeRequest::mk(allocator_, _Placeholder, nullptr, nullptr, nullptr, false);
  auto* node = new PPNode(placeholder, this);
  if (after)
    node->insertAfter(position);
  else
    node->insertBefore(position);
  // The request is walked once: an ordinary one goes to the core as it is; any other stands
  // there as a placeholder first and then takes its state as a changed request does. A unit
  // modification is the core's change of the unit shown.
  PPNodeState* walked = request != nullptr && request->_compute_request_type == _unit_modify
                            ? nullptr
                            : classifyRequest(node, request);
  const bool ordinary = walked != nullptr && walked->kind() == KIND_STANDARD;
  if (ordinary) node->takeRequest(request, walked, false);
  const int32_t handle = node->state()->addToCore();
  node->setClientHandle(handle);
  mapHandle(handle, node);
  if (newHandle != nullptr) *newHandle = handle;
  if (walked == nullptr)
    node->setRequest(request);
  else if (!ordinary)
    node->takeRequest(request, walked, true);
}

void PPList::addAfter(int32_t position, sceComputeRequest* request, int32_t* newHandle) {
  add(position, request, newHandle, true);
}

void PPList::addBefore(int32_t position, sceComputeRequest* request, int32_t* newHandle) {
  add(position, request, newHandle, false);
}

void PPList::deleteNode(PPNode* node) {
  node->destroy();
  delete node;
}

void PPList::remove(int32_t handle, int32_t* previous) {
  PPNode* node = findNode(handle);
  if (node == nullptr) return;
  const PPNode* before = node->previousNode();
  if (previous != nullptr) *previous = before != nullptr ? before->clientHandle() : -2;
  deleteNode(node);
}

void PPList::update(int32_t handle, sceComputeRequest* request) {
  if (PPNode* node = findNode(handle)) node->setRequest(request);
}

void PPList::getAnswer(int32_t handle, sAnyval** out, AnswerState* state) {
  coreRead_ = false;
  coreState_ = AnswerState::done;
  PPNode* node = findNode(handle);
  if (node == nullptr) return;
  node->getValue(out);
  if (coreRead_ && coreState_ == AnswerState::queued)
    *state = AnswerState::queued;
  else
    *state = finished_answer_state(*out, coreRead_ && coreState_ == AnswerState::interrupted);
}

void PPList::readCore(int32_t coreHandle, sAnyval** out) {
  AnswerState state = AnswerState::done;
  core_->getAnswer(coreHandle, out, &state);
  coreState_ = state;
  coreRead_ = true;
}

HRESULT PPList::getVariableAt(int32_t position, const char* name, sAnyval** out) {
  PPNode* node = findNode(position);
  if (node == nullptr) return S_FALSE;
  return node->getVariableAt(name, out);
}

void PPList::forwardNotifyChanged(int32_t coreHandle, int32_t status) {
  if (PPNode* node = findNodeByCoreHandle(coreHandle)) node->notifyChanged(status);
}

void PPList::forwardNotifyError(int32_t coreHandle, sAnyval* location, sAnyval* error) {
  PPNode* node = findNodeByCoreHandle(coreHandle);
  if (node != nullptr && client_ != nullptr)
    client_->NotifyError(node->clientHandle(), location, error);
}

void PPList::forwardContinuingAction(int32_t coreHandle, int32_t flag) {
  PPNode* node = findNodeByCoreHandle(coreHandle);
  if (node != nullptr && client_ != nullptr)
    client_->ContinuingAction(node->clientHandle(), flag);
}

void PPList::removeAll() {
  while (PPNode* last = lastNode()) deleteNode(last);
}
