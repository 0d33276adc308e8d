#include <gc/gc.h>

#include <algorithm>

#include "compiler/action.h"
#include "compiler/dep_manager.h"
#include "compiler/name_marks.h"
#include "compiler/request_node.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace {

// Records every name it is asked for (without a trailing "-f-") as a use of its chain.
class DepTrackingEnv final : public Environment {
 public:
  DepTrackingEnv(ItsAllocator* gc, ActionChain* chain, Environment* inner)
      : gc_(gc), chain_(chain), inner_(inner) {}
  Anyval* lookup(const char* name) override {
    chain_->note_use(strip_mark(gc_, name, NameMark::f));
    return inner_->lookup(name);
  }

 private:
  ItsAllocator* gc_;
  ActionChain* chain_;
  Environment* inner_;
};

template <class T>
T** new_cell(T* value) {
  auto** cell = static_cast<T**>(GC_MALLOC_UNCOLLECTABLE(sizeof(T*)));
  if (cell == nullptr) throw_gc_alloc_failure();
  *cell = value;
  return cell;
}

}  // namespace

ActionChain::ActionChain(DepManager* manager, Position* position, Action* action)
    : manager_(manager),
      position_(position),
      action_cell_(new_cell(action)),
      value_cell_(new_cell<Anyval>(nullptr)) {}

ActionChain::~ActionChain() {
  drop_uses();
  delete next_;
  GC_FREE(action_cell_);
  GC_FREE(value_cell_);
}

Anyval* ActionChain::cached_value() const {
  return next_ != nullptr ? next_->cached_value() : *value_cell_;
}

void ActionChain::reset() {
  delete next_;
  next_ = nullptr;
  *value_cell_ = nullptr;
}

void ActionChain::note_use(const char* name) {
  const NameKey key = manager_->key(name);
  // A few names are searched in place; a long list through the name's own uses.
  const bool known = used_.size() <= 8
                         ? std::find(used_.begin(), used_.end(), key) != used_.end()
                         : manager_->has_use(key, position_, this);
  if (known) return;
  used_.push_back(key);
  manager_->add_use(key, position_, this);
}

void ActionChain::drop_uses() {
  for (NameKey name : used_) manager_->remove_use(name, position_, this);
  used_.clear();
}

Cons* ActionChain::action_used_names() const { return action()->used_names(); }

const std::vector<NameKey>& ActionChain::action_used_keys() {
  if (!action_used_known_) {
    action_used_ = manager_->keys_of_list(action_used_names());
    action_used_known_ = true;
  }
  return action_used_;
}

Anyval* ActionChain::run() {
  if (next_ != nullptr) return next_->run();
  if (*value_cell_ != nullptr) return *value_cell_;
  struct Computation {
    Position* position;
    explicit Computation(Position* p) : position(p) { position->enter(); }
    ~Computation() { position->leave(); }
  } computation(position_);
  Environment* environment = position_->environment();
  ItsAllocator* gc = manager_->allocator();
  if (environment != nullptr)
    environment = new_environment<DepTrackingEnv>(gc, gc, this, environment);
  Action::Result result{1, nullptr};
  action()->execute(&result, environment);
  if (result.completed) {
    *value_cell_ = static_cast<Anyval*>(result.value);
    return *value_cell_;
  }
  next_ = new ActionChain(manager_, position_, static_cast<Action*>(result.value));
  return next_->run();
}
