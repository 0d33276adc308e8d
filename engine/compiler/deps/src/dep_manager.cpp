#include "compiler/dep_manager.h"

#include <algorithm>

#include "compiler/action.h"
#include "compiler/request_node.h"
#include "shared_programs.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"

bool PositionLess::operator()(const Position* a, const Position* b) const {
  // Two nodes of the ordered list compare by their keys; any other position decides itself.
  const OrdListNode* x = a->order();
  const OrdListNode* y = b->order();
  return x != nullptr && y != nullptr ? x->comes_before(y) : a->less(b);
}

namespace {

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

DepManager::DepManager(ItsAllocator* gc) : gc_(gc) {}

NameKey DepManager::key(std::string_view name) {
  auto found = keys_.find(name);
  if (found == keys_.end()) found = keys_.emplace(name).first;
  return &*found;
}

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

DepManager::~DepManager() {
  delete shared_programs_;
  for (auto& [position, chains] : chains_of_)
    for (ActionChain* chain : chains) delete chain;
}

ActionChain* DepManager::define(Position* position, Action* action, bool anonymous) {
  auto* chain = new ActionChain(this, position, action);
  int32_t index = 0;
  for (NameKey name : keys_of_list(action->defined_names()))
    add_definition_and_propagate(name, position, chain, index++);
  if (anonymous) {
    add_definition(key(ANONYMOUS_NAME), position, chain, -1);
    chain->anonymous = true;
  }
  chains_of_[position].insert(chain);
  return chain;
}

void DepManager::add_definition(NameKey name, Position* position, ActionChain* chain,
                                int32_t index) {
  names_of_[position][name] = DefinitionRecord{chain, index};
  definitions_[name][position] = DefinitionRecord{chain, index};
}

void DepManager::add_definition_and_propagate(NameKey name, Position* position,
                                              ActionChain* chain, int32_t index) {
  add_definition(name, position, chain, index);
  propagate_change({name}, position);
}

void DepManager::remove_definition(NameKey name, Position* position, ActionChain* chain) {
  auto defs = definitions_.find(name);
  if (defs == definitions_.end()) return;
  auto record = defs->second.find(position);
  if (record == defs->second.end() || record->second.chain != chain) return;
  defs->second.erase(record);
  if (defs->second.empty()) definitions_.erase(defs);
  auto names = names_of_.find(position);
  if (names != names_of_.end()) {
    names->second.erase(name);
    if (names->second.empty()) names_of_.erase(names);
  }
}

void DepManager::remove_chain(Position* position, ActionChain* chain) {
  NameKeys names = keys_of_list(chain->action()->defined_names());
  if (chain->anonymous) names.push_back(key(ANONYMOUS_NAME));
  for (NameKey name : names) remove_definition(name, position, chain);
  propagate_change(names, position);
  auto chains = chains_of_.find(position);
  if (chains != chains_of_.end()) {
    chains->second.erase(chain);
    if (chains->second.empty()) chains_of_.erase(chains);
  }
  delete chain;
}

void DepManager::remove_position(Position* position, ActionChain* kept) {
  auto chains = chains_of_.find(position);
  if (chains == chains_of_.end()) return;
  const ChainSet copy = chains->second;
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

void DepManager::propagate_change(const NameKeys& names, Position* from) {
  if (!propagating_) return;
  std::vector<std::pair<NameKey, Position*>> work;
  for (NameKey name : names) work.emplace_back(name, from);
  ChainSet to_reset;
  std::set<Position*> visited;
  std::vector<Position*> visited_order;
  while (!work.empty()) {
    auto [name, position] = work.back();
    work.pop_back();
    auto uses = uses_.find(name);
    if (uses == uses_.end()) continue;
    Position* limit = next_definition_position(name, position);
    for (auto u = uses->second.upper_bound(position); u != uses->second.end(); ++u) {
      Position* user = u->first;
      if (limit != nullptr && limit->less(user)) break;
      to_reset.insert(u->second.begin(), u->second.end());
      if (visited.insert(user).second) {
        visited_order.push_back(user);
        auto defined = names_of_.find(user);
        if (defined != names_of_.end())
          for (const auto& m : defined->second) work.emplace_back(m.first, user);
      }
      if (user == limit) limit = next_definition_position(name, user);
    }
  }
  // A chain's continuations go with it.
  ChainSet continuations;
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
  auto found = keys_.find(std::string_view(name));
  return found != keys_.end() ? find_definition(&*found, position, mode) : nullptr;
}

const DepManager::DefinitionRecord* DepManager::find_definition(NameKey name, Position* position,
                                                                int32_t mode) const {
  if (position == nullptr) return nullptr;
  if (mode == DEFINITION_AT) {
    // The position's own definitions are found through the position.
    auto own = names_of_.find(position);
    if (own == names_of_.end()) return nullptr;
    auto record = own->second.find(name);
    return record != own->second.end() ? &record->second : nullptr;
  }
  auto defs = definitions_.find(name);
  if (defs == definitions_.end()) return nullptr;
  const NameDefinitions& records = defs->second;
  auto at = records.lower_bound(position);  // first key not before the position
  const bool equivalent = at != records.end() && !position->less(at->first);
  if (mode != DEFINITION_BEFORE && equivalent) return &at->second;
  if (at == records.begin()) return nullptr;
  return &std::prev(at)->second;
}

Position* DepManager::next_definition_position(NameKey name, Position* position) const {
  auto defs = definitions_.find(name);
  if (defs == definitions_.end()) return nullptr;
  auto next = defs->second.upper_bound(position);
  return next != defs->second.end() ? next->first : nullptr;
}

Position* DepManager::find_request_record(const char* name, Position* position, int32_t mode) {
  const DefinitionRecord* record = find_definition(name, position, mode);
  return record != nullptr ? record->chain->position() : nullptr;
}

void DepManager::evaluate_prerequisites(NameKey name, Position* position, int32_t mode) {
  const auto by_position = [](const DefinitionRecord* a, const DefinitionRecord* b) {
    return a->chain->position()->less(b->chain->position());
  };
  std::set<const DefinitionRecord*, decltype(by_position)> needed(by_position);
  std::vector<std::pair<NameKey, Position*>> work{{name, position}};
  while (!work.empty()) {
    auto [n, p] = work.back();
    work.pop_back();
    if (definitions_.count(n) == 0) continue;
    const DefinitionRecord* record = find_definition(n, p, mode);
    mode = DEFINITION_BEFORE;
    if (record == nullptr || record->chain->cached_value() != nullptr ||
        !needed.insert(record).second)
      continue;
    for (NameKey u : keys_of_list(record->chain->action_used_names()))
      work.emplace_back(u, record->chain->position());
  }
  for (const DefinitionRecord* record : needed) record->chain->run();
}

Anyval* DepManager::get_value(const char* name, Position* position, int32_t mode) {
  if (position == nullptr || name == nullptr || *name == '\0') return nullptr;
  if (find_definition(name, position, mode) == nullptr) return nullptr;
  const NameKey name_key = key(name);
  evaluate_prerequisites(name_key, position, mode);
  const DefinitionRecord* record = find_definition(name_key, position, mode);
  if (record == nullptr) return nullptr;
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
  std::vector<std::pair<NameKey, NameDefinitions*>> names;
  for (auto& [name, records] : definitions_) names.emplace_back(name, &records);
  std::sort(names.begin(), names.end(),
            [](const auto& a, const auto& b) { return *a.first < *b.first; });
  std::vector<Position*> positions;
  for (auto& [name, records] : names)
    for (auto& [position, record] : *records) {
      record.chain->reset();
      positions.push_back(position);
    }
  for (Position* position : positions) position->notify_changed();
}

void DepManager::add_use(NameKey name, Position* position, ActionChain* chain) {
  uses_[name][position].insert(chain);
}

void DepManager::remove_use(NameKey name, Position* position, ActionChain* chain) {
  auto uses = uses_.find(name);
  if (uses == uses_.end()) return;
  auto at = uses->second.find(position);
  if (at == uses->second.end()) return;
  at->second.erase(chain);
  if (at->second.empty()) uses->second.erase(at);
  if (uses->second.empty()) uses_.erase(uses);
}
