// CProcessor: hears the walk of one request and decides the node's state kind, the request to
// send to the engine core and, for the closing call of a solve block, the extra solve request.
// It enforces the grammar of solve blocks with message keys (thrown as PPError). A processor
// lives on the stack of one walk, where the collector sees the values it holds.
#pragma once

#include <cstdint>

#include "node_state.h"
#include "walk_actions.h"
#include "valueops/replacer.h"

class PPNode;

class CProcessor final : public WalkActions {
 public:
  CProcessor(PPNode* node, sceComputeRequest* request);
  virtual ~CProcessor() = default;

  ItsAllocator* allocator() override { return gc_; }
  void onDefinition(Anyval* lhs, Anyval* rhs) override;
  void onGlobalDefinition(Anyval* lhs, Anyval* rhs) override;
  void onEvaluation(Anyval* expression) override;
  void onGiven() override;
  void onFirstOperand(Anyval* value) override;
  void onComparison(Anyval* op, Anyval* rhs) override;
  void onConstraintEnd() override;
  Anyval* onBlockClose(int32_t location, Anyval* keyword, Cons* arguments) override;
  void onOther() override;
  void onParameters(Anyval* parameters) override;
  void onSubscriptIndices(Anyval* lhs) override;

  // The lambdas over the unknowns of the constraints of the block this node closes, and their
  // relations, both in worksheet order (the nodes from the block's Given down to this node).
  Cons* blockConstraints(Anyval* unknowns, Cons** relations) const;
  bool insideSolveBlock() const;
  // The front end for engine version 9 (its solve call and differential-equation close).
  bool legacy() const;

  int32_t kind() const { return kind_; }
  sceComputeRequest* request() const { return request_; }
  sceComputeRequest* solveRequest() const { return solveRequest_; }
  PPNode* node() const { return node_; }

 private:
  // Solve call of types 0 Find, 1 Minimize, 2 Maximize, 3 MinErr.
  Anyval* solveCall(int type, Cons* arguments);
  // The call S of engine version 9 (from the parts solveCall gathers): it replaces the close,
  // and the solve request defines ERR.
  Anyval* legacySolveCall(Anyval* const* leading, int type, Anyval* objective, Cons* unknowns,
                          Cons* variables, Cons* shapes, Anyval* trailing);
  void searchSubscripts(const sAnyval* form);

  PPNode* node_;
  ItsAllocator* gc_;
  int32_t kind_ = KIND_STANDARD;
  sceComputeRequest* request_;
  int32_t optimise_;
  sceComputeRequest* solveRequest_ = nullptr;
  Cons* parameters_ = nullptr;
  Cons* subscriptIndices_ = nullptr;
  Replacer replacer_;
  Cons* comparisons_ = nullptr;
  Anyval* previousOperand_ = nullptr;
};
