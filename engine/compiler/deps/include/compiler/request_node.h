// Request nodes: one node a worksheet request (definition, evaluation, placeholder or unit
// change of one math region), kept in worksheet order in the engine's node list. A node's place
// is its Position, by which the dependency manager keys definitions and uses.
#pragma once

#include <cstdint>

#include "compiler/dep_manager.h"
#include "enginesupport/ordered_list.h"
#include "valuehelpers/environment.h"
#include "values/engine_callback.h"

class CENode;

// What a request node asks of the engine object that owns it.
class NodeEngine {
 public:
  virtual ItsAllocator* allocator() = 0;
  virtual DepManager* dep_manager() = 0;
  virtual ITsxComponent* compiler() = 0;
  virtual ITsxComponent* evaluator() = 0;
  // The node list the engine keeps its request nodes in.
  virtual OrdList* node_list() = 0;
  virtual Environment* global_environment() = 0;
  // The environment of a request position: names defined strictly before it, then the global
  // chain.
  virtual Environment* position_environment(Position* position) = 0;
  // Raises (lowers) the busy count and reports status 1 (3) for the node.
  virtual void begin_evaluation(CENode* node) = 0;
  virtual void end_evaluation(CENode* node) = 0;
  // Reports the status for the node to every client (nothing for a quiet node).
  virtual void Fire_NotifyChanged(CENode* node, int32_t status) = 0;

 protected:
  ~NodeEngine() = default;
};

// Report statuses.
inline constexpr int32_t NODE_VALUE_CHANGED = 0;
inline constexpr int32_t NODE_COMPUTATION_BEGINS = 1;
inline constexpr int32_t NODE_COMPUTATION_ENDS = 3;

// A place in worksheet order.
class Position {
 public:
  // True when this position comes before the other (any position not of a node counts as
  // later).
  virtual bool less(const Position* other) const = 0;
  // The first nested entry reports the node's computation as begun.
  virtual void enter() = 0;
  virtual Environment* environment() = 0;
  // The last nested exit reports the node's computation as ended.
  virtual void leave() = 0;
  virtual Position* previous() = 0;
  virtual Position* next() = 0;
  virtual void notify_changed() = 0;

  NodeEngine* engine() const { return engine_; }
  // The node's entry in the engine's ordered list; null for a position that is no node.
  const OrdListNode* order() const { return order_; }
  // Set by the engine while it defers the node's removal; a quiet node is not reported.
  uint8_t quiet = 0;
  // Nesting depth of running computations for the node.
  int32_t entered = 0;
  // The dependency manager's last walk of prerequisites that reached the position.
  uint64_t walk = 0;
  // The dependency manager's record of what the position defines and runs (the manager's).
  DepPositionRecord* dependencies = nullptr;

 protected:
  explicit Position(NodeEngine* engine, const OrdListNode* order = nullptr)
      : engine_(engine), order_(order) {}
  ~Position() = default;

 private:
  NodeEngine* engine_;
  const OrdListNode* order_;
};

class CENode final : public OrdListNode, public Position {
 public:
  // Not linked yet: the engine inserts it into its node list.
  explicit CENode(NodeEngine* engine);
  // Removes every chain of the node, its unit chain included, then unlinks it.
  ~CENode() override;

  // Applies a new or changed request (null: no request).
  void update(const sceComputeRequest* request);
  // Turns a request's expression into actions of the dependency manager.
  void define_from_request(Anyval* expression);
  // Registers the numeric definition of the sides and its symbolic twin.
  void define_sides(Anyval* lhs, Anyval* rhs, bool optimise);
  // Builds the compile action of (left side, expression) and registers it.
  ActionChain* register_action(Anyval* left_side, Anyval* expression, bool anonymous,
                               bool optimise);
  // The node's display unit, or null without one.
  Anyval* display_unit();
  // True when the value and the display unit are computed.
  bool is_value_current();
  // The value handed to the client: the node's value in its display unit.
  Anyval* client_value();
  // A value as the pair (value, unit) that unit division expects.
  Anyval* as_united(Anyval* value);

  ItsAllocator* allocator() const { return engine()->allocator(); }
  DepManager* dep_manager() const { return engine()->dep_manager(); }
  ITsxComponent* compiler() const { return engine()->compiler(); }
  ActionChain* unit_chain() const { return unit_chain_; }
  // The engine's handle of the node (0 before it has one).
  int32_t handle = 0;

  bool less(const Position* other) const override;
  void enter() override;
  Environment* environment() override;
  void leave() override;
  Position* previous() override;
  Position* next() override;
  void notify_changed() override;

 private:
  ActionChain* unit_chain_ = nullptr;
  // The engine's global environment and the node's environment made over it, kept for the
  // node's runs (uncollectable, so the collector sees both; made at the first run).
  Environment** environment_cell_ = nullptr;
};

// A stored request seen as an engine value (no conversion).
inline Anyval* as_anyval(sceComputeRequest* request) {
  return reinterpret_cast<Anyval*>(request);
}
