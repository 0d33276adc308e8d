// The engine's environments: small look-up objects, each doing one thing, stacked into chains.
// Each is made in collectable memory through the allocator (never deleted); a make function
// throws gc_alloc_failure when there is no memory.
#pragma once

#include <cstdint>

#include "compiler/dep_manager.h"
#include "core/core_units.h"
#include "valuehelpers/environment.h"
#include "valuehelpers/name_tree.h"
#include "values/function_manager.h"

// The first member's answer when not null, else the second's.
class EnvChain final : public Environment {
 public:
  EnvChain(Environment* second, Environment* first) : second_(second), first_(first) {}
  Anyval* lookup(const char* name) override;

 private:
  Environment* second_;
  Environment* first_;
};

// The dependency manager's value of the name without a trailing "-f-" at a position, else the
// answer of the environment behind (if any) for the name.
class PositionalEnv final : public Environment {
 public:
  PositionalEnv(ItsAllocator* gc, DepManager* manager, Position* position, int32_t mode,
                Environment* behind)
      : gc_(gc), manager_(manager), position_(position), mode_(mode), behind_(behind) {}
  Anyval* lookup(const char* name) override;

 private:
  ItsAllocator* gc_;
  DepManager* manager_;
  Position* position_;
  int32_t mode_;
  Environment* behind_;
};

// The symbolic twin ("-s-") of a name nothing else knows is the bare symbol: a new identifier
// of the name without the mark. Other names are unknown.
class SymbolicEnv final : public Environment {
 public:
  explicit SymbolicEnv(ItsAllocator* gc) : gc_(gc) {}
  Anyval* lookup(const char* name) override;

 private:
  ItsAllocator* gc_;
};

// The inner environment's answer for the name without a trailing "-f-".
class UnmanglingEnv final : public Environment {
 public:
  UnmanglingEnv(ItsAllocator* gc, Environment* inner) : gc_(gc), inner_(inner) {}
  Anyval* lookup(const char* name) override;

 private:
  ItsAllocator* gc_;
  Environment* inner_;
};

// The chain's answer for the name, else for the name after a font prefix "_FONT_<n>_".
class FontStrippingEnv final : public Environment {
 public:
  explicit FontStrippingEnv(Environment* chain) : chain_(chain) {}
  Anyval* lookup(const char* name) override;

 private:
  Environment* chain_;
};

// A predicate on values.
class Filter {
 public:
  virtual uint8_t accept(const sAnyval* value) = 0;

 protected:
  ~Filter() = default;
};

// Accepts every value that is not null and not a range.
class FilterOutRanges final : public Filter {
 public:
  uint8_t accept(const sAnyval* value) override;
  static FilterOutRanges& instance();
};

// Accepts built-in function values only.
class FilterFunctions final : public Filter {
 public:
  uint8_t accept(const sAnyval* value) override;
  static FilterFunctions& instance();
};

// The inner answer when the filter accepts it.
class FilteringEnv final : public Environment {
 public:
  FilteringEnv(Environment* inner, Filter* filter) : inner_(inner), filter_(filter) {}
  Anyval* lookup(const char* name) override;

 private:
  Environment* inner_;
  Filter* filter_;
};

// Told every name an observer environment is asked for.
class EnvObserver {
 public:
  virtual int32_t name_looked_up(const char* name) = 0;

 protected:
  ~EnvObserver() = default;
};

// Tells the observer the name, then answers the chain's answer.
class ObserverEnv final : public Environment {
 public:
  ObserverEnv(Environment* chain, EnvObserver* observer) : chain_(chain), observer_(observer) {}
  Anyval* lookup(const char* name) override;

 private:
  Environment* chain_;
  EnvObserver* observer_;
};

// The inner answer for the names of its allowed-name tree only.
class Environment::RestrictedEnv final : public Environment {
 public:
  RestrictedEnv(NameTree* allowed, Environment* inner) : allowed_(allowed), inner_(inner) {}
  Anyval* lookup(const char* name) override;

 private:
  NameTree* allowed_;
  Environment* inner_;
};

// Built-in units (unless the name is marked "-f-") and built-in functions; the symbolic twin of
// a built-in only for functions with hidden arguments outside the exclusion set. The built-ins
// and units are fixed while the environment lives, so each name's answer is found once and
// kept (under the unit system it was found in; a pack's failure never): one function value per name
// is handed out again, a unit value is made afresh at each look-up. A name that is no built-in
// is kept in the record the dependency manager `names` (if any) has of it, else a while (at
// most NAMES_UNKNOWN_KEPT, then forgotten all at once).
class BuiltInEnv final : public Environment {
 public:
  static constexpr size_t NAMES_UNKNOWN_KEPT = 4096;
  BuiltInEnv(ItsAllocator* gc, IFunctionManager* manager, ICoreUnits* units,
             const int32_t* unit_system, DepManager* names);
  Anyval* lookup(const char* name) override;
  // Keeps nothing in the dependency manager's records from now on (before the manager goes).
  void forget_names() { names_ = nullptr; }

  // The symbolic twins that never resolve to their built-in ("Bulstoer", "Rkadapt", "Stiffb",
  // "Stiffr").
  static bool excluded(const char* name);

 private:
  struct Answer;
  struct Kept;
  struct Table;
  Answer find_answer(const char* name);
  Anyval* value_of_answer(const Answer& answer);
  Anyval* value_of_kept(Kept& kept);

  ItsAllocator* gc_;
  IFunctionManager* manager_;
  ICoreUnits* units_;
  const int32_t* unit_system_;
  DepManager* names_;
  Table* table_;  // in collected memory, as the environment
};

EnvChain* new_env_chain(ItsAllocator* gc, Environment* second, Environment* first);
// The positional environment, nothing behind it.
Environment* new_positional_env(ItsAllocator* gc, DepManager* manager, Position* position,
                                int32_t mode);
// The positional environment in front of `behind`.
Environment* new_position_env(ItsAllocator* gc, Environment* behind, DepManager* manager,
                              Position* position, int32_t mode);
// The symbolic environment wrapped in an UnmanglingEnv.
Environment* new_symbolic_env(ItsAllocator* gc);
UnmanglingEnv* new_unmangling_env(ItsAllocator* gc, Environment* inner);
FontStrippingEnv* new_font_stripping_env(ItsAllocator* gc, Environment* chain);
FilteringEnv* new_filtering_env(ItsAllocator* gc, Environment* inner, Filter* filter);
ObserverEnv* new_observer_env(ItsAllocator* gc, Environment* chain, EnvObserver* observer);
BuiltInEnv* new_built_in_env(ItsAllocator* gc, IFunctionManager* manager, ICoreUnits* units,
                             const int32_t* unit_system, DepManager* names = nullptr);
// Allows the names of the null-terminated array.
Environment::RestrictedEnv* new_restricted_env(Environment* inner, ItsAllocator* gc,
                                               const char* const* names);
