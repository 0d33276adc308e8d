// The state of a preprocessor node: what its request is in its context (ordinary, global
// definition, Given, constraint, block close, error) and which requests it has placed in the
// engine core. A node's state is classified again whenever its request changes or a node above
// it changes the block structure; a state switch takes the old core requests out and places
// the new ones.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "root_cell.h"
#include "values/engine_server.h"
#include "values/views.h"

class PPNode;
class PPList;

enum StateKind : int32_t {
  KIND_STANDARD = 0,
  KIND_GLOBAL = 1,
  KIND_GIVEN = 2,
  KIND_CONSTRAINT = 3,
  KIND_FIND = 4,
  KIND_ERROR = 5,
};

// No core handle; also the answer of removeFromCore when nothing was in the core.
inline constexpr int32_t NO_CORE_HANDLE = -3;
// The core position before the first request.
inline constexpr int32_t CORE_FRONT = -2;

class PPNodeState {
 public:
  PPNodeState(int32_t kind, PPNode* node, sceComputeRequest* request);
  virtual ~PPNodeState() = default;
  PPNodeState(const PPNodeState&) = delete;
  PPNodeState& operator=(const PPNodeState&) = delete;

  // The core handle after which a following node's requests go.
  int32_t corePosition();
  // The core handle after which a following global definition goes.
  int32_t globalPosition();
  virtual void release();
  // Places the state's requests in the core; answers the next free client handle.
  virtual int32_t addToCore();
  virtual int32_t removeFromCore();
  // Classifies the node's request again; answers the state the node keeps.
  virtual PPNodeState* reprocess(sceComputeRequest* request);
  // Hands the node over to the state its request was classified into (of this kind: the core
  // request updated; else this state's requests out of the core, the next one's in); answers
  // the state the node keeps. This state is released.
  PPNodeState* switchTo(PPNodeState* next);
  virtual void takeOver(PPNodeState* old);
  virtual void registerBlockRole();
  virtual void notifyFollowers();
  virtual void updateCore();
  virtual void replaceRequest(sceComputeRequest* request);
  virtual void getValue(sAnyval** out);
  virtual HRESULT getVariableAt(const char* name, sAnyval** out);

  int32_t kind() const { return kind_; }
  PPNode* node() const { return node_; }
  int32_t coreHandle() const { return coreHandle_; }
  sceComputeRequest* request() const { return request_.get<sceComputeRequest>(); }

 protected:
  PPList* list() const;
  ICEngServer2* core() const;
  // The predecessor's corePosition, else the last node's globalPosition, else the front.
  int32_t positionBeforeNode();
  // Adds a request to the core at a position (the front by addBefore) and maps its handle
  // unless told not to.
  int32_t addAt(int32_t position, sceComputeRequest* request, bool map = true);
  // Takes one core request out (when placed), unmapping it; the core's answer or -3.
  int32_t removeHandle(int32_t& handle);
  // Reads a core value with readingValue set.
  void readCore(int32_t handle, sAnyval** out);
  // The follower walks of Given and Find: each following node re-walked and notified, up to
  // and including the first that comes out a Given or a Find.
  void reprocessToBoundary();
  // The follower walk of a constraint: re-walks the block's close below it.
  void closeAfterConstraint();

  // This state's own answer to corePosition and globalPosition; NO_CORE_HANDLE passes the
  // question on to the node before (iteratively, so long runs of nodes cost no recursion).
  virtual int32_t ownCorePosition() { return coreHandle_; }
  virtual int32_t ownGlobalPosition() { return NO_CORE_HANDLE; }

  RootCell request_;
  bool switching_ = false;
  bool readingValue_ = false;
  // Kept from the request: whether there was one and whether it defines (the request itself
  // may be let go once the core has it).
  bool hasRequest_;
  bool definition_;
  int32_t kind_;
  PPNode* node_;
  int32_t coreHandle_ = NO_CORE_HANDLE;
};

class PPNS_Standard final : public PPNodeState {
 public:
  PPNS_Standard(PPNode* node, sceComputeRequest* request)
      : PPNodeState(KIND_STANDARD, node, request) {}
  // An ordinary request is the core's once placed there: the state lets it go (a change walks
  // the node's own request again into a new state).
  int32_t addToCore() override;
  void updateCore() override;
};

class PPNS_Given final : public PPNodeState {
 public:
  PPNS_Given(PPNode* node, sceComputeRequest* request) : PPNodeState(KIND_GIVEN, node, request) {}
  int32_t ownCorePosition() override { return NO_CORE_HANDLE; }
  int32_t addToCore() override;
  int32_t removeFromCore() override { return CORE_FRONT; }
  void registerBlockRole() override;
  void notifyFollowers() override { reprocessToBoundary(); }
  void updateCore() override {}
  void getValue(sAnyval** out) override { *out = nullptr; }
};

class PPNS_Constraint final : public PPNodeState {
 public:
  PPNS_Constraint(PPNode* node, sceComputeRequest* request);
  int32_t ownCorePosition() override { return NO_CORE_HANDLE; }
  int32_t addToCore() override;
  int32_t removeFromCore() override { return CORE_FRONT; }
  void takeOver(PPNodeState* old) override;
  void notifyFollowers() override { closeAfterConstraint(); }
  void updateCore() override {}
  void getValue(sAnyval** out) override { *out = nullptr; }

  // One lambda (-lambda unknowns expression) per constraint expression, in order.
  Cons* lambdasFor(Anyval* unknowns) const;
  // The relation strings ("E", "L", "G"), in order.
  const sList* relations() const { return relations_.get<sList>(); }

 private:
  RootCell expressions_;  // list of (-sub left right)
  RootCell relations_;
};

class PPNS_Find final : public PPNodeState {
 public:
  PPNS_Find(PPNode* node, sceComputeRequest* request, sceComputeRequest* solveRequest);
  void release() override;
  int32_t addToCore() override;
  int32_t removeFromCore() override;
  void takeOver(PPNodeState* old) override;
  void registerBlockRole() override;
  void notifyFollowers() override { reprocessToBoundary(); }
  void updateCore() override;
  void getValue(sAnyval** out) override;

  sceComputeRequest* solveRequest() const { return solveRequest_.get<sceComputeRequest>(); }
  int32_t solveHandle() const { return solveHandle_; }

 protected:
  // Engine version 9 places the solve request (ERR) after the node's own: it comes last.
  int32_t ownCorePosition() override;

 private:
  RootCell solveRequest_;
  int32_t solveHandle_ = NO_CORE_HANDLE;
  bool valueReadActive_ = false;
  bool deletePending_ = false;
};

class PPNS_Global final : public PPNodeState {
 public:
  PPNS_Global(PPNode* node, sceComputeRequest* request);
  int32_t addToCore() override;
  int32_t removeFromCore() override;
  void takeOver(PPNodeState* old) override;
  void updateCore() override;
  void replaceRequest(sceComputeRequest* request) override;
  void getValue(sAnyval** out) override;

  sceComputeRequest* saveRequest() const { return saveRequest_.get<sceComputeRequest>(); }
  sceComputeRequest* restoreRequest() const { return restoreRequest_.get<sceComputeRequest>(); }

 protected:
  int32_t ownCorePosition() override { return restoreHandle_; }
  int32_t ownGlobalPosition() override;

 private:
  // Engine version 9: the left side defined at the node's place as (-redef h), the value the
  // definition placed under handle h has.
  sceComputeRequest* redefinition() const;

  RootCell globalRequest_;
  RootCell saveRequest_;
  RootCell restoreRequest_;
  int32_t globalHandle_ = NO_CORE_HANDLE;
  int32_t saveHandle_ = NO_CORE_HANDLE;
  int32_t restoreHandle_ = NO_CORE_HANDLE;
};

class PPNS_Error final : public PPNodeState {
 public:
  PPNS_Error(PPNode* node, const char* message);
  int32_t ownCorePosition() override { return NO_CORE_HANDLE; }
  int32_t addToCore() override;
  int32_t removeFromCore() override { return CORE_FRONT; }
  void updateCore() override;
  void replaceRequest(sceComputeRequest*) override {}
  void getValue(sAnyval** out) override { *out = error_.get(); }

 private:
  RootCell error_;
};

// A new state of the kind (0 to 4; null for any other), for the node and its request.
PPNodeState* makeState(int32_t kind, PPNode* node, sceComputeRequest* request,
                       sceComputeRequest* solveRequest);
// The request loop: the request walked and classified into a new state of the node. Errors
// of the walk become an error state.
PPNodeState* classifyRequest(PPNode* node, sceComputeRequest* request);

// The module-wide counter of global-definition temporaries back at its start (tests).
void reset_global_temporaries();
