// The dependency manager: which request position defines which name, which computation read
// which name, and the lazily computed values. A definition is an Action run in an ActionChain;
// a change to a definition resets exactly the computations that read the changed name from a
// place where the change is visible, and follows the change through the names they define.
// Nothing is recomputed eagerly: values are computed on the next read, prerequisites first.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/inline_vector.h"

#include "valuehelpers/environment.h"
#include "values/allocator.h"
#include "values/views.h"

class Action;
class ActionChain;
class Position;
class ProgramEvaluator;
class SharedPrograms;

// Modes of a look-up: 0 the definition at exactly the position, 1 the last one strictly before
// it, 2 the one at the position or else the last one before it.
inline constexpr int32_t DEFINITION_AT = 0;
inline constexpr int32_t DEFINITION_BEFORE = 1;
inline constexpr int32_t DEFINITION_AT_OR_BEFORE = 2;

// The name of a position's anonymous value (the value its request shows).
inline constexpr const char* ANONYMOUS_NAME = "0";

// Positions in worksheet order.
struct PositionLess {
  bool operator()(const Position* a, const Position* b) const;
};

// A name as the dependency manager keys it: the one record the manager keeps of the name (its
// text, definitions and readers), so that tables compare and hash names by address.
struct DepName;
using NameKey = DepName*;
class DepNameTable;
struct DepPositionRecord;

// One definition of a name: the chain that computes it and the element of the chain's list
// value that is the name's (-1: the whole value).
struct DepDefinition {
  ActionChain* chain;
  int32_t index;
};

class DepManager {
 public:
  explicit DepManager(ItsAllocator* gc);
  virtual ~DepManager();
  DepManager(const DepManager&) = delete;
  DepManager& operator=(const DepManager&) = delete;

  // Registers an action for the position (under "0" too when anonymous); its chain.
  virtual ActionChain* define(Position* position, Action* action, bool anonymous);
  // Replaces the definition of the name made at exactly the position; none: no effect.
  virtual void replace_definition(Position* position, const char* name, Action* action);
  // Replaces that definition by one that answers the value; true when there was one.
  virtual bool define_literal(Position* position, const char* name, Anyval* value);
  // Removes one chain of the position.
  virtual void remove_chain(Position* position, ActionChain* chain);
  // Removes every chain of the position except `kept` (null: all).
  virtual void remove_position(Position* position, ActionChain* kept);
  // The value of the name as seen from the position, computed when needed; null when none.
  virtual Anyval* get_value(const char* name, Position* position, int32_t mode);
  // The position's anonymous value ("0" at exactly the position), or the shared placeholder.
  virtual Anyval* own_value(Position* position);
  // True when the name has no definition at exactly the position or its value is cached.
  virtual bool is_current(Position* position, const char* name);
  // The position whose definition of the name a look-up in that mode selects, or null.
  virtual Position* find_request_record(const char* name, Position* position, int32_t mode);
  // Drops every cached value and reports every defining position changed.
  virtual void reset_all_values();
  // Non-zero suspends change propagation, 0 resumes it.
  virtual void set_propagation_suspended(int32_t flag) { propagating_ = flag == 0; }

  ItsAllocator* allocator() const { return gc_; }
  // The programs that definitions of one shape share (made on first use).
  SharedPrograms* shared_programs();
  // The engine's evaluator that runs a shared program under each definition's names.
  void set_program_evaluator(ProgramEvaluator* evaluator);

  // The key of the name (made on first use; kept for the manager's life).
  NameKey key(std::string_view name);
  // The key of the name, or null when it has none yet.
  NameKey find_name(std::string_view name) const { return find_key(name); }

  // A chain's two cells (its action, its cached value), in uncollectable blocks that the
  // collector scans; given back cleared.
  void** take_cells(Action* action);
  void give_back_cells(void** cells);

  // Used by chains while they run (a use is the chain's, at its position).
  void add_use(NameKey name, ActionChain* chain);
  void remove_use(NameKey name, ActionChain* chain);
  bool has_use(NameKey name, ActionChain* chain) const;

 protected:
  // Tests that stand in for the manager construct it without an allocator.
  DepManager();

 private:
  friend class ActionChain;
  using DefinitionRecord = DepDefinition;
  using NameKeys = std::vector<NameKey>;

  // The keys of an identifier chain's names.
  NameKeys keys_of_list(const sCons* list);
  // The key of the name, or null when it has none yet.
  NameKey find_key(std::string_view name) const;
  void add_definition(NameKey name, Position* position, ActionChain* chain, int32_t index);
  void add_definition_and_propagate(NameKey name, Position* position, ActionChain* chain,
                                    int32_t index);
  void remove_definition(NameKey name, Position* position, ActionChain* chain);
  void propagate_change(std::span<const NameKey> names, Position* from);
  const DefinitionRecord* find_definition(NameKey name, Position* position, int32_t mode) const;
  // The same for a name that may have no key yet (then it has no definition either).
  const DefinitionRecord* find_definition(const char* name, Position* position,
                                          int32_t mode) const;
  Position* next_definition_position(NameKey name, Position* position) const;
  void evaluate_prerequisites(NameKey name, Position* position, int32_t mode);
  // The position's record (made when asked to), or null.
  DepPositionRecord* record_of(Position* position, bool make);
  void drop_record(DepPositionRecord* record);

  ItsAllocator* gc_ = nullptr;
  bool propagating_ = true;
  uint64_t walks_ = 0;  // walks of evaluate_prerequisites so far
  std::unique_ptr<DepNameTable> names_;  // every name's record, found by its text
  DepPositionRecord* records_ = nullptr;  // the positions' records, each held by its position
  SharedPrograms* shared_programs_ = nullptr;  // owned
  std::vector<void**> cell_blocks_;  // uncollectable, CELL_BLOCK pairs each
  void** free_cells_ = nullptr;      // given-back pairs, linked through their first cell
};

// One registered action running for one position, with its cached value and the names it
// read. When the action continues with another, the continuation is a chain of its own.
class ActionChain {
 public:
  // A chain with room inside it for `names` of its names (more take a block of their own);
  // deleted by delete. Throws gc_alloc_failure.
  static ActionChain* make(DepManager* manager, Position* position, Action* action,
                           uint32_t names);
  ~ActionChain();
  static void operator delete(void* p) { ::operator delete(p); }
  ActionChain(const ActionChain&) = delete;
  ActionChain& operator=(const ActionChain&) = delete;

  // The cached value, or the action run now (in the position's environment, every name looked
  // up recorded as a use). Throws what the action throws; nothing is cached then.
  Anyval* run();
  // The cached value (of the last continuation), or null.
  Anyval* cached_value() const;
  // Drops the continuation and the cached value; the uses stay.
  void reset();
  void note_use(std::string_view name);
  void drop_uses();
  // The names the action is known to read before it runs.
  Cons* action_used_names() const;
  // Their keys (found once: an action's known names never change).
  std::span<const NameKey> action_used_keys();

  Action* action() const { return static_cast<Action*>(cells_[0]); }
  Position* position() const { return position_; }
  ActionChain* continuation() const { return next_; }
  bool anonymous = false;

 private:
  friend class DepManager;
  ActionChain(DepManager* manager, Position* position, Action* action, uint32_t names);
  Anyval* value() const { return static_cast<Anyval*>(cells_[1]); }

  DepManager* manager_;
  Position* position_;
  // One uncollectable block, so that the collector sees the action and the cached value.
  void** cells_;
  ActionChain* next_ = nullptr;
  const ActionChain* origin_ = nullptr;  // of a continuation: the chain it continues first
  // The names it was registered under ("0" last when anonymous), then the action's known
  // names, then the distinct names it read, in one list (its room right after the chain).
  std::span<const NameKey> defined() const { return {keys_.begin(), defined_count_}; }
  std::span<const NameKey> action_used() const {
    return {keys_.begin() + defined_count_, action_used_count_};
  }
  std::span<const NameKey> used() const {
    return {keys_.begin() + defined_count_ + action_used_count_, keys_.end()};
  }
  void add_defined(NameKey name);
  void clear_defined();

  RoomVector<NameKey> keys_;
  uint16_t defined_count_ = 0;
  uint16_t action_used_count_ = 0;
  bool action_used_known_ = false;
};
