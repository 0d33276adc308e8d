#include <gc/gc.h>

#include <algorithm>
#include <new>

#include "compiler/action.h"
#include "compiler/dep_manager.h"
#include "compiler/name_marks.h"
#include "compiler/request_node.h"
#include "dep_names.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace {

// Records every name it is asked for (without a trailing "-f-") as a use of its chain.
class DepTrackingEnv final : public Environment {
 public:
  DepTrackingEnv(ActionChain* chain, Environment* inner) : chain_(chain), inner_(inner) {}
  Anyval* lookup(const char* name) override {
    chain_->note_use(std::string_view(name, unmarked_length(name, NameMark::f)));
    return inner_->lookup(name);
  }

 private:
  ActionChain* chain_;
  Environment* inner_;
};

}  // namespace

void Action::defined_name_texts(NameSink& out) {
  for (const sCons* c = defined_names(); c != nullptr; c = c->_tl)
    if (const char* name = identifier_name(c->_hd)) out.name(name);
}

void Action::used_name_texts(NameSink& out) {
  for (const sCons* c = used_names(); c != nullptr; c = c->_tl)
    if (const char* name = identifier_name(c->_hd)) out.name(name);
}

ActionChain* ActionChain::make(DepManager* manager, Position* position, Action* action,
                               uint32_t names) {
  void* block = ::operator new(sizeof(ActionChain) + names * sizeof(NameKey));
  try {
    return new (block) ActionChain(manager, position, action, names);
  } catch (...) {
    ::operator delete(block);
    throw;
  }
}

ActionChain::ActionChain(DepManager* manager, Position* position, Action* action,
                         uint32_t names)
    : manager_(manager),
      position_(position),
      cells_(manager->take_cells(action)),
      keys_(reinterpret_cast<NameKey*>(this + 1), names) {}

ActionChain::~ActionChain() {
  drop_uses();
  delete next_;
  manager_->give_back_cells(cells_);
}

Anyval* ActionChain::cached_value() const {
  return next_ != nullptr ? next_->cached_value() : value();
}

void ActionChain::reset() {
  delete next_;
  next_ = nullptr;
  cells_[1] = nullptr;
}

void ActionChain::note_use(std::string_view name) {
  // Mostly a name the first action is known to read: its key is at hand, without the table.
  const ActionChain* first = origin_ != nullptr ? origin_ : this;
  NameKey key = nullptr;
  for (NameKey known : first->action_used()) {
    if (known->view() == name) {
      key = manager_->names_->found(known);
      break;
    }
  }
  if (key == nullptr) key = manager_->key(name);
  // A few names are searched in place; a long list through the name's own uses.
  const std::span<const NameKey> read = used();
  const bool known = read.size() <= 8 ? std::find(read.begin(), read.end(), key) != read.end()
                                      : manager_->has_use(key, this);
  if (known) return;
  keys_.push_back(key);
  manager_->add_use(key, this);
}

void ActionChain::drop_uses() {
  for (NameKey name : used()) manager_->remove_use(name, this);
  keys_.erase(keys_.begin() + defined_count_ + action_used_count_, keys_.end());
}

void ActionChain::add_defined(NameKey name) {
  keys_.insert(keys_.begin() + defined_count_, name);
  ++defined_count_;
}

void ActionChain::clear_defined() {
  keys_.erase(keys_.begin(), keys_.begin() + defined_count_);
  defined_count_ = 0;
}

Cons* ActionChain::action_used_names() const { return action()->used_names(); }

std::span<const NameKey> ActionChain::action_used_keys() {
  if (!action_used_known_) {
    NameSinkOf sink([this](std::string_view text) {
      keys_.insert(keys_.begin() + defined_count_ + action_used_count_, manager_->key(text));
      ++action_used_count_;
    });
    action()->used_name_texts(sink);
    action_used_known_ = true;
  }
  return {keys_.begin() + defined_count_, action_used_count_};
}

Anyval* ActionChain::run() {
  if (next_ != nullptr) return next_->run();
  if (value() != nullptr) return value();
  struct Computation {
    Position* position;
    explicit Computation(Position* p) : position(p) { position->enter(); }
    ~Computation() { position->leave(); }
  } computation(position_);
  Environment* environment = position_->environment();
  ItsAllocator* gc = manager_->allocator();
  if (environment != nullptr)
    environment = new_environment<DepTrackingEnv>(gc, this, environment);
  Action::Result result{1, nullptr};
  action()->execute(&result, environment);
  if (result.completed) {
    cells_[1] = result.value;
    return value();
  }
  // A continuation mostly reads one name.
  next_ = make(manager_, position_, static_cast<Action*>(result.value), 1);
  next_->origin_ = origin_ != nullptr ? origin_ : this;
  return next_->run();
}
