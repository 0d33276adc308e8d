// The closing call of a block: the solve request (which computes the solver's answer and ERR
// once), then the node's own request, which reads the answer. For engine version 9 the node's
// request holds the solve call itself and the solve request after it defines ERR.
#include "node_state.h"
#include "pp_list.h"

PPNS_Find::PPNS_Find(PPNode* node, sceComputeRequest* request, sceComputeRequest* solveRequest)
    : PPNodeState(KIND_FIND, node, request), solveRequest_(solveRequest) {}

void PPNS_Find::release() {
  if (valueReadActive_) {
    deletePending_ = true;  // deleted once the read returns
    return;
  }
  delete this;
}

int32_t PPNS_Find::ownCorePosition() {
  return list()->legacy() && solveHandle_ != NO_CORE_HANDLE ? solveHandle_ : coreHandle_;
}

int32_t PPNS_Find::addToCore() {
  if (list()->legacy()) {
    coreHandle_ = addAt(positionBeforeNode(), request());
    solveHandle_ = coreHandle_ != NO_CORE_HANDLE ? addAt(coreHandle_, solveRequest(), false)
                                                 : NO_CORE_HANDLE;
    return list()->nextFreeHandle();
  }
  solveHandle_ = addAt(positionBeforeNode(), solveRequest());
  coreHandle_ = solveHandle_ != NO_CORE_HANDLE ? addAt(solveHandle_, request()) : NO_CORE_HANDLE;
  return list()->nextFreeHandle();
}

int32_t PPNS_Find::removeFromCore() {
  removeHandle(coreHandle_);
  return removeHandle(solveHandle_);
}

void PPNS_Find::takeOver(PPNodeState* old) {
  if (old->kind() == KIND_FIND) {
    auto* find = static_cast<PPNS_Find*>(old);
    coreHandle_ = find->coreHandle_;
    solveHandle_ = find->solveHandle_;
  }
  updateCore();
}

void PPNS_Find::registerBlockRole() { list()->enterFind(node_); }

void PPNS_Find::updateCore() {
  PPNodeState::updateCore();
  if (solveHandle_ != NO_CORE_HANDLE) core()->update(solveHandle_, solveRequest());
}

void PPNS_Find::getValue(sAnyval** out) {
  *out = nullptr;
  if (coreHandle_ == NO_CORE_HANDLE) return;
  const bool reading = readingValue_;
  const bool active = valueReadActive_;
  readingValue_ = true;
  valueReadActive_ = true;
  list()->readCore(coreHandle_, out);
  if (list()->legacy() && solveHandle_ != NO_CORE_HANDLE) {
    // Reading the ERR definition brings it up to date; its value is not the node's.
    sAnyval* discarded = nullptr;
    core()->getValue(solveHandle_, &discarded);
  }
  readingValue_ = reading;
  valueReadActive_ = active;
  if (deletePending_ && !valueReadActive_) delete this;
}
