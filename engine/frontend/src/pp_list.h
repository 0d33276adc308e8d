// The preprocessor list: the front end's own copy of the worksheet's requests in reading
// order, one PPNode per request. It hands out client handles, finds nodes by client handle and
// by core handle, passes the core's notifications on under client handles, and keeps the
// nodes that open and close solve blocks, from which it answers whether a node lies inside one.
#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "enginesupport/handle_table.h"
#include "enginesupport/ordered_list.h"
#include "front_end_build.h"
#include "root_cell.h"
#include "values/engine_server.h"

class PPList;
class PPNodeState;

class PPNode final : public OrdListNode {
 public:
  // Joins the list without a place in the order; the state is classified from the request.
  PPNode(sceComputeRequest* request, PPList* list);
  ~PPNode() override;

  // A unit modification with a value goes to the core under the node's handle; any other
  // request replaces the node's and is walked again.
  void setRequest(sceComputeRequest* request);
  // The request with the state it was classified into: switched to as a changed request is
  // when the node's state is in the core, else simply taken (the core sees it when added).
  void takeRequest(sceComputeRequest* request, PPNodeState* walked, bool inCore);
  // The state walks the node's request again; with notify the client hears status 0.
  void rewalk(bool notify);
  void notifyChanged(int32_t status);
  void insertAfter(int32_t position);
  void insertBefore(int32_t position);
  void getValue(sAnyval** out);
  HRESULT getVariableAt(const char* name, sAnyval** out);
  // The state's kind; 0 while being deleted or without a state.
  int32_t kind() const;

  PPList* list() const { return list_; }
  int32_t clientHandle() const { return clientHandle_; }
  void setClientHandle(int32_t handle) { clientHandle_ = handle; }
  sceComputeRequest* request() const { return request_.get<sceComputeRequest>(); }
  PPNodeState* state() const { return state_; }
  // The node takes a new state (the old one is not deleted here).
  void setState(PPNodeState* state) { state_ = state; }
  bool deleting() const { return deleting_; }
  PPNode* previousNode() const { return static_cast<PPNode*>(previous()); }
  PPNode* nextNode() const { return static_cast<PPNode*>(next()); }

  // The deletion steps: followers re-walked, handle unmapped, requests out of the core,
  // unlinked, state released, out of the block sets.
  void destroy();

 private:
  PPList* list_;
  RootCell request_;
  PPNodeState* state_ = nullptr;
  int32_t clientHandle_ = -1;
  bool deleting_ = false;
};

class PPList {
 public:
  PPList() = default;
  // Frees the maps and sets, not the nodes: removeAll comes first.
  ~PPList() = default;
  PPList(const PPList&) = delete;
  PPList& operator=(const PPList&) = delete;

  // ---- the front end's operations ----
  void addAfter(int32_t position, sceComputeRequest* request, int32_t* newHandle);
  void addBefore(int32_t position, sceComputeRequest* request, int32_t* newHandle);
  void remove(int32_t handle, int32_t* previous);
  void update(int32_t handle, sceComputeRequest* request);
  // The node's value with its state: the core's queued or interrupted answer where the node's
  // value is the core's, else error or done by the value; nothing for a handle no node holds.
  void getAnswer(int32_t handle, sAnyval** out, AnswerState* state);
  HRESULT getVariableAt(int32_t position, const char* name, sAnyval** out);
  PPNode* findNodeByCoreHandle(int32_t coreHandle) const;
  void forwardNotifyChanged(int32_t coreHandle, int32_t status);
  void forwardNotifyError(int32_t coreHandle, sAnyval* location, sAnyval* error);
  void forwardContinuingAction(int32_t coreHandle, int32_t flag);
  void removeAll();

  // ---- the states' and the processor's operations ----
  // -2 the first node, -1 the last (when there are nodes); else by client handle.
  PPNode* findNode(int32_t handle) const;
  // The next number no node holds; numbers once handed out are never handed out again.
  int32_t nextFreeHandle();
  void mapHandle(int32_t handle, PPNode* node);
  void unmapHandle(int32_t handle);
  void mapCoreHandle(int32_t coreHandle, PPNode* node);
  void unmapCoreHandle(int32_t coreHandle);
  void enterFind(PPNode* node);
  void enterGiven(PPNode* node);
  void leaveBlockSets(PPNode* node);
  // A Given precedes the node and no block close lies between that Given and the node.
  bool insideSolveBlock(const PPNode* node) const;
  // A node's value read from the core, its state kept for the answer being read.
  void readCore(int32_t coreHandle, sAnyval** out);
  AnswerState lastCoreState() const { return coreState_; }

  // The list of the front end for engine version 9: no block sets (the block test walks the
  // list), global definitions read back by handle, the solve call in place of the close.
  bool legacy() const { return legacy_; }
  void setLegacy(bool legacy) { legacy_ = legacy; }

  ICEngClient* client() const { return client_; }
  void setClient(ICEngClient* client) { client_ = client; }
  ICEngServer2* core() const { return core_; }
  ItsAllocator* allocator() const { return allocator_; }
  void setCore(ICEngServer2* core, ItsAllocator* allocator) {
    core_ = core;
    allocator_ = allocator;
  }
  // The first failure (of the core, or of the front end's own allocations) since the last
  // take (S_OK for none).
  void noteResult(HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(failure_)) failure_ = hr;
  }
  HRESULT takeFailure() {
    const HRESULT hr = failure_;
    failure_ = S_OK;
    return hr;
  }
  int32_t defaultPosition() const { return defaultPosition_; }
  OrdList* order() { return &order_; }
  PPNode* firstNode() const { return static_cast<PPNode*>(order_.first); }
  PPNode* lastNode() const { return static_cast<PPNode*>(order_.last); }
  size_t size() const { return handleMap_.size(); }

 private:
  struct ByOrder {
    bool operator()(const PPNode* a, const PPNode* b) const { return a->key() < b->key(); }
  };
  using BlockSet = std::set<PPNode*, ByOrder>;

  void add(int32_t position, sceComputeRequest* request, int32_t* newHandle, bool after);
  void deleteNode(PPNode* node);
  // The last member of the set strictly before the node that is not being deleted.
  static const PPNode* lastBefore(const BlockSet& set, const PPNode* node);

  OrdList order_;
  ts::HandleTable<PPNode> handleMap_;
  ts::HandleTable<PPNode> coreHandleMap_;
  int32_t nextHandle_ = 1000;
  ICEngClient* client_ = nullptr;
  ICEngServer2* core_ = nullptr;
  ItsAllocator* allocator_ = nullptr;
  int32_t defaultPosition_ = -2;
  HRESULT failure_ = S_OK;
  AnswerState coreState_ = AnswerState::done;  // of the last value read from the core
  bool coreRead_ = false;                     // a value was read from the core for this answer
  BlockSet findSet_;
  BlockSet givenSet_;
  bool legacy_ = kLegacyFrontEnd;
};
