// Name look-up objects of the engine. An environment answers the value of a name, or null when
// it does not know the name; environments are stacked into chains. They live in collectable
// memory (allocated through the allocator, never deleted) and reach the evaluator inside an
// environment value of kind tEnv.
#pragma once

#include <new>
#include <utility>

#include "valuehelpers/engine_values.h"
#include "valuehelpers/name_tree.h"
#include "values/allocator.h"
#include "values/views.h"

class Environment {
 public:
  // An environment that answers only for the names it allows (defined by the engine compiler).
  class RestrictedEnv;

  virtual ~Environment() = default;
  // The value of the NUL-terminated name, or null when it is not known here.
  virtual Anyval* lookup(const char* name) = 0;

 protected:
  Environment() = default;
};

// Constructs an environment of class E in the allocator's collectable memory; throws
// gc_alloc_failure when there is none.
template <class E, class... Args>
E* new_environment(ItsAllocator* gc, Args&&... args) {
  return new (gc_alloc_checked(sizeof(E), gc)) E(std::forward<Args>(args)...);
}

// The environment value record (kind tEnv).
struct sEnvValue {
  BaseType type;
  Environment* environment;
};

// A new tEnv value holding the environment.
Anyval* make_env_value(ItsAllocator* gc, Environment* environment);
// The environment a tEnv value holds; null for any other value.
Environment* environment_of(const sAnyval* value);

// An environment of bindings held in a name tree (values are Anyval*).
class TableEnv final : public Environment {
 public:
  explicit TableEnv(NameTree* tree) : tree_(tree) {}
  Anyval* lookup(const char* name) override;
  NameTree* tree() const { return tree_; }

 private:
  NameTree* tree_;
};

// A tEnv value over a new TableEnv of the cells' (name value) pairs: the name is a string's
// text or an identifier's name; cells of another shape are skipped, and a later pair of a
// name replaces an earlier one. Throws gc_alloc_failure.
Anyval* make_table_env(ItsAllocator* gc, const sCons* cells);
