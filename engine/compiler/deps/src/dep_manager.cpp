#include "compiler/dep_manager.h"

#include <gc/gc.h>

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>
#include <utility>
#include <vector>

#include "compiler/action.h"
#include "compiler/request_node.h"
#include "dep_names.h"
#include "dep_uses.h"
#include "shared_programs.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"


namespace {

// Cell pairs of a chain block.
constexpr size_t CELL_BLOCK = 512;

// An action that completes at once with its value and defines its names.
class ReturnLiteral final : public Action {
 public:
  ReturnLiteral(Anyval* value, Cons* names) : value_(value), names_(names) {}
  void execute(Result* out, Environment*) override { *out = {1, value_}; }
  Cons* defined_names() override { return names_; }

 private:
  Anyval* value_;
  Cons* names_;
};

}  // namespace

DepManager::DepManager() : names_(std::make_unique<DepNameTable>()) {}

DepManager::DepManager(ItsAllocator* gc) : gc_(gc), names_(std::make_unique<DepNameTable>()) {}

NameKey DepManager::key(std::string_view name) { return names_->key(name); }

NameKey DepManager::find_key(std::string_view name) const { return names_->find(name); }

DepManager::NameKeys DepManager::keys_of_list(const sCons* list) {
  NameKeys names;
  for (; list != nullptr; list = list->_tl)
    if (const char* name = identifier_name(list->_hd)) names.push_back(key(name));
  return names;
}

SharedPrograms* DepManager::shared_programs() {
  if (shared_programs_ == nullptr) shared_programs_ = new SharedPrograms();
  return shared_programs_;
}

void DepManager::set_program_evaluator(ProgramEvaluator* evaluator) {
  shared_programs()->set_evaluator(evaluator);
}

DepManager::~DepManager() {
  delete shared_programs_;
  while (records_ != nullptr) {
    DepPositionRecord* record = records_;
    for (ActionChain* chain : record->chains) delete chain;
    record->chains.clear();
    record->names.clear();
    drop_record(record);
  }
  for (void** block : cell_blocks_) GC_FREE(block);
}

void** DepManager::take_cells(Action* action) {
  if (free_cells_ == nullptr) {
    // Pairs of a new block, linked through their first cell.
    auto** block = static_cast<void**>(GC_MALLOC_UNCOLLECTABLE(2 * CELL_BLOCK * sizeof(void*)));
    if (block == nullptr) throw_gc_alloc_failure();
    cell_blocks_.push_back(block);
    for (size_t k = 0; k < CELL_BLOCK; ++k)
      block[2 * k] = k + 1 < CELL_BLOCK ? static_cast<void*>(block + 2 * k + 2) : nullptr;
    free_cells_ = block;
  }
  void** cells = free_cells_;
  free_cells_ = static_cast<void**>(cells[0]);
  cells[0] = action;
  cells[1] = nullptr;
  return cells;
}

void DepManager::give_back_cells(void** cells) {
  cells[0] = free_cells_;
  cells[1] = nullptr;
  free_cells_ = cells;
}

DepPositionRecord* DepManager::record_of(Position* position, bool make) {
  if (position->dependencies != nullptr || !make) return position->dependencies;
  auto* record = new DepPositionRecord();
  record->position = position;
  record->next = records_;
  if (records_ != nullptr) records_->previous = record;
  records_ = record;
  position->dependencies = record;
  return record;
}

void DepManager::drop_record(DepPositionRecord* record) {
  if (record->previous != nullptr)
    record->previous->next = record->next;
  else
    records_ = record->next;
  if (record->next != nullptr) record->next->previous = record->previous;
  record->position->dependencies = nullptr;
  delete record;
}

ActionChain* DepManager::define(Position* position, Action* action, bool anonymous) {
  InlineVector<NameKey, 4> names;
  NameSinkOf sink([&](std::string_view text) { names.push_back(key(text)); });
  action->defined_name_texts(sink);
  // Room for the names it defines; a position's value mostly runs, and a plain definition's
  // then knows three names and reads two (a definition's symbolic twin mostly never runs).
  const uint32_t room = names.size() + (anonymous ? 1 + 5 : 0);
  auto* chain = ActionChain::make(this, position, action, room);
  for (NameKey name : names) chain->add_defined(name);
  int32_t index = 0;
  for (NameKey name : names) add_definition_and_propagate(name, position, chain, index++);
  if (anonymous) {
    add_definition(key(ANONYMOUS_NAME), position, chain, -1);
    chain->anonymous = true;
    chain->add_defined(key(ANONYMOUS_NAME));
  }
  record_of(position, true)->chains.push_back(chain);
  return chain;
}

void DepManager::add_definition(NameKey name, Position* position, ActionChain* chain,
                                int32_t index) {
  const DefinitionRecord record{chain, index};
  auto& names = record_of(position, true)->names;
  auto at = std::lower_bound(names.begin(), names.end(), name, [](const auto& entry, NameKey n) {
    return entry.first->view() < n->view();
  });
  if (at != names.end() && at->first == name)
    at->second = record;
  else
    names.insert(at, {name, record});
  name->definitions.insert_or_assign(position, record);
}

void DepManager::add_definition_and_propagate(NameKey name, Position* position,
                                              ActionChain* chain, int32_t index) {
  add_definition(name, position, chain, index);
  propagate_change(std::span<const NameKey>(&name, 1), position);
}

void DepManager::remove_definition(NameKey name, Position* position, ActionChain* chain) {
  auto record = name->definitions.find(position);
  if (record == name->definitions.end() || record->second.chain != chain) return;
  name->definitions.erase(record);
  DepPositionRecord* own = record_of(position, false);
  if (own == nullptr) return;
  auto& names = own->names;
  names.erase(std::remove_if(names.begin(), names.end(),
                             [name](const auto& entry) { return entry.first == name; }),
              names.end());
}

void DepManager::remove_chain(Position* position, ActionChain* chain) {
  const std::span<const NameKey> defined = chain->defined();
  const NameKeys names(defined.begin(), defined.end());
  chain->clear_defined();
  for (NameKey name : names) remove_definition(name, position, chain);
  propagate_change(names, position);
  if (DepPositionRecord* own = record_of(position, false)) {
    auto& chains = own->chains;
    chains.erase(std::remove(chains.begin(), chains.end(), chain), chains.end());
    if (chains.empty() && own->names.empty()) drop_record(own);
  }
  delete chain;
}

void DepManager::remove_position(Position* position, ActionChain* kept) {
  DepPositionRecord* own = record_of(position, false);
  if (own == nullptr) return;
  const std::vector<ActionChain*> copy(own->chains.begin(), own->chains.end());
  for (ActionChain* chain : copy)
    if (chain != kept) remove_chain(position, chain);
}

void DepManager::replace_definition(Position* position, const char* name, Action* action) {
  const DefinitionRecord* record = find_definition(name, position, DEFINITION_AT);
  if (record == nullptr) return;
  const bool anonymous = record->chain->anonymous;
  remove_chain(position, record->chain);
  define(position, action, anonymous);
}

bool DepManager::define_literal(Position* position, const char* name, Anyval* value) {
  if (find_definition(name, position, DEFINITION_AT) == nullptr) return false;
  Cons* names = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, name)), nullptr);
  auto* action = new (gc_alloc_checked(sizeof(ReturnLiteral), gc_)) ReturnLiteral(value, names);
  replace_definition(position, name, action);
  return true;
}

void DepManager::propagate_change(std::span<const NameKey> names, Position* from) {
  if (!propagating_) return;
  // Mostly a new definition of a name nobody reads yet: nothing to walk.
  if (std::none_of(names.begin(), names.end(),
                   [](NameKey n) { return n->uses && !n->uses->empty(); }))
    return;
  std::vector<std::pair<NameKey, Position*>> work;
  for (NameKey name : names) work.emplace_back(name, from);
  std::vector<ActionChain*> to_reset;
  std::unordered_set<Position*> visited;
  std::vector<Position*> visited_order;
  while (!work.empty()) {
    auto [name, position] = work.back();
    work.pop_back();
    if (!name->uses || name->uses->empty()) continue;
    const std::span<const DepUse> uses = name->uses->ordered();
    Position* limit = next_definition_position(name, position);
    for (auto u = std::upper_bound(uses.begin(), uses.end(), position, DepUseLess{});
         u != uses.end(); ++u) {
      Position* user = u->position();
      if (limit != nullptr && limit->less(user)) break;
      to_reset.push_back(u->chain);
      if (visited.insert(user).second) {
        visited_order.push_back(user);
        if (const DepPositionRecord* defined = record_of(user, false))
          for (const auto& m : defined->names) work.emplace_back(m.first, user);
      }
      if (user == limit) limit = next_definition_position(name, user);
    }
  }
  // A chain's continuations go with it.
  std::unordered_set<ActionChain*> continuations;
  for (ActionChain* chain : to_reset)
    for (ActionChain* c = chain->continuation(); c != nullptr; c = c->continuation())
      continuations.insert(c);
  for (ActionChain* chain : to_reset)
    if (continuations.count(chain) == 0) chain->reset();
  for (Position* position : visited_order) position->notify_changed();
}

const DepManager::DefinitionRecord* DepManager::find_definition(const char* name,
                                                                Position* position,
                                                                int32_t mode) const {
  const NameKey found = find_key(name);
  return found != nullptr ? find_definition(found, position, mode) : nullptr;
}

const DepManager::DefinitionRecord* DepManager::find_definition(NameKey name, Position* position,
                                                                int32_t mode) const {
  if (position == nullptr) return nullptr;
  const auto& records = name->definitions;
  if (records.empty()) return nullptr;
  if (mode == DEFINITION_AT) {
    // The position's own definitions are found through the position.
    const DepPositionRecord* own = const_cast<DepManager*>(this)->record_of(position, false);
    if (own == nullptr) return nullptr;
    for (const auto& [defined, record] : own->names)
      if (defined == name) return &record;
    return nullptr;
  }
  auto at = records.lower_bound(position);  // first key not before the position
  const bool equivalent = at != records.end() && !position->less(at->first);
  if (mode != DEFINITION_BEFORE && equivalent) return &at->second;
  if (at == records.begin()) return nullptr;
  return &std::prev(at)->second;
}

Position* DepManager::next_definition_position(NameKey name, Position* position) const {
  auto next = name->definitions.upper_bound(position);
  return next != name->definitions.end() ? next->first : nullptr;
}

Position* DepManager::find_request_record(const char* name, Position* position, int32_t mode) {
  const DefinitionRecord* record = find_definition(name, position, mode);
  return record != nullptr ? record->chain->position() : nullptr;
}

void DepManager::evaluate_prerequisites(NameKey name, Position* position, int32_t mode) {
  // The uncomputed definitions reached, one per position (the position marked by this walk's
  // number), then run in worksheet order.
  const uint64_t walk = ++walks_;
  std::vector<ActionChain*> needed;
  std::vector<std::pair<NameKey, Position*>> work{{name, position}};
  while (!work.empty()) {
    auto [n, p] = work.back();
    work.pop_back();
    if (n->definitions.empty()) continue;
    const DefinitionRecord* record = find_definition(n, p, mode);
    mode = DEFINITION_BEFORE;
    if (record == nullptr) continue;
    ActionChain* chain = record->chain;
    Position* at = chain->position();
    if (chain->cached_value() != nullptr || at->walk == walk) continue;
    at->walk = walk;
    needed.push_back(chain);
    for (NameKey u : chain->action_used_keys()) work.emplace_back(u, chain->position());
  }
  const PositionLess before;
  const auto earlier = [&](const ActionChain* a, const ActionChain* b) {
    return before(a->position(), b->position());
  };
  // A chain of definitions is reached from its last one back to its first: turned round.
  if (std::is_sorted(needed.rbegin(), needed.rend(), earlier))
    std::reverse(needed.begin(), needed.end());
  else
    std::sort(needed.begin(), needed.end(), earlier);
  // Each run reads its chain and the chain's cells first: asked for one run ahead.
  for (size_t k = 0; k < needed.size(); ++k) {
    if (k + 2 < needed.size()) __builtin_prefetch(needed[k + 2]);
    if (k + 1 < needed.size()) __builtin_prefetch(needed[k + 1]->cells_);
    needed[k]->run();
  }
}

Anyval* DepManager::get_value(const char* name, Position* position, int32_t mode) {
  if (position == nullptr || name == nullptr || *name == '\0') return nullptr;
  const NameKey name_key = find_key(name);
  if (name_key == nullptr) return nullptr;
  const DefinitionRecord* record = find_definition(name_key, position, mode);
  if (record == nullptr) return nullptr;
  if (record->chain->cached_value() == nullptr) {
    evaluate_prerequisites(name_key, position, mode);
    record = find_definition(name_key, position, mode);
    if (record == nullptr) return nullptr;
  }
  const int32_t index = record->index;
  Anyval* value = record->chain->run();
  if (index >= 0 && is_kind(value, List)) {
    const sCons* c = as<sList>(value)->_list;
    for (int32_t k = 0; k < index && c != nullptr; ++k) c = c->_tl;
    return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
  }
  return value;
}

Anyval* DepManager::own_value(Position* position) {
  Anyval* v = get_value(ANONYMOUS_NAME, position, DEFINITION_AT);
  return v != nullptr ? v : value_of(placeholder_sUnIdent);
}

bool DepManager::is_current(Position* position, const char* name) {
  const DefinitionRecord* record = find_definition(name, position, DEFINITION_AT);
  return record == nullptr || record->chain->cached_value() != nullptr;
}

void DepManager::reset_all_values() {
  // In the order of the names' texts.
  std::vector<DepName*> names;
  names_->each([&](DepName* name) {
    if (!name->definitions.empty()) names.push_back(name);
  });
  std::sort(names.begin(), names.end(),
            [](const DepName* a, const DepName* b) { return a->view() < b->view(); });
  std::vector<Position*> positions;
  for (DepName* name : names)
    for (auto& [position, record] : name->definitions) {
      record.chain->reset();
      positions.push_back(position);
    }
  for (Position* position : positions) position->notify_changed();
}

void DepManager::add_use(NameKey name, ActionChain* chain) {
  if (!name->uses) name->uses = std::make_unique<DepUses>();
  name->uses->insert(DepUse{chain});
}

bool DepManager::has_use(NameKey name, ActionChain* chain) const {
  return name->uses && name->uses->contains(DepUse{chain});
}

void DepManager::remove_use(NameKey name, ActionChain* chain) {
  if (name->uses) name->uses->erase(DepUse{chain});
}
