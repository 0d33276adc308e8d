// Definitions of one shape share one compiled program. A shape is a definition's two sides with
// the worksheet's own names taken out (numbered in order of first use): x2 := x1 + 1 and
// x3 := x2 + 1 are one shape, and so are their location codes, numbered alike. Only plain arithmetic shapes are shared: a left side that is a
// name, a right side of numbers, worksheet names and calls of the deterministic operators.
// The program of a shape is compiled once from its numbered form; each definition runs it
// under its own parameter names.
#pragma once

#include <memory>
#include <string_view>

#include "compiler/action.h"
#include "kept_program.h"
#include "valuehelpers/environment.h"
#include "values/views.h"

// True for an input name: "in" and a whole number, as sscanf("in%d%c") reads one number alone.
bool is_input_name(const char* text);

// One shape's compiled program and free names, in numbered form.
struct SharedShape {
  KeptProgram program;
  const Cons* free = nullptr;  // the numbered form's free names
  // 0 not known yet, 1 known (free), -1 the numbered form does not stand for the definitions
  int32_t state = 0;
  // Found from the free names by the first definition that asks, in numbered form:
  const Cons* used = nullptr;  // the names read, as a compile action answers them
  bool used_known = false;
  const Cons* globals = nullptr;        // (name . compiled name) of the built-ins read
  const Cons* range_checked = nullptr;  // their names, each of which must be no range
  bool globals_known = false;
};

// The shapes met so far (at most LIMIT; later shapes are compiled as they come).
class SharedPrograms {
 public:
  static constexpr size_t LIMIT = 4096;
  SharedPrograms();
  ~SharedPrograms();
  SharedPrograms(const SharedPrograms&) = delete;
  SharedPrograms& operator=(const SharedPrograms&) = delete;
  // The entry of the key, made when new; null when the table is full.
  SharedShape* entry(ItsAllocator* gc, std::string_view key);
  size_t size() const;
  // The engine's evaluator that runs shared programs under a definition's names (null: a
  // definition runs a copy of the program under its names).
  void set_evaluator(ProgramEvaluator* evaluator) { evaluator_ = evaluator; }
  ProgramEvaluator* evaluator() const { return evaluator_; }

 private:
  struct Table;
  std::unique_ptr<Table> table_;
  ProgramEvaluator* evaluator_ = nullptr;
};

// A definition's shape: the names taken out and its entry; the names a run of the shared
// program binds its parameters by. Lives in collected memory (inside a compile action).
class ProgramShape final : public ParameterNames {
 public:
  // Finds the shape of the sides in the table; false (and no entry) when they are not of a
  // shared kind. `builtins` answers the built-in names.
  bool find(ItsAllocator* gc, SharedPrograms* table, Environment* builtins, Anyval* left,
            Anyval* right);
  SharedShape* entry() const { return entry_; }
  // v with the definition's names replaced by their numbers (identifiers keep every other
  // field).
  Anyval* numbered(ItsAllocator* gc, Anyval* v) const;
  // v (identifiers, lists, a compiled program's parameters) with the numbers replaced by the
  // definition's names; marks after a number stay after the name.
  Anyval* named(ItsAllocator* gc, Anyval* v) const;
  Cons* named_list(ItsAllocator* gc, const Cons* list) const;
  // The definition's own identifier for a number without marks, else named(gc, v).
  Anyval* name_for(ItsAllocator* gc, Anyval* v) const;
  // The definition's name of a numbered name's text (marks kept), or the text itself.
  const char* name_of(ItsAllocator* gc, const char* text) const;
  // A program compiled from the numbered form, under the definition's parameter names.
  Anyval* named_program(ItsAllocator* gc, Anyval* program) const;
  // An environment that asks `inner` for the definition's names where it is asked for numbers.
  Environment* naming_environment(ItsAllocator* gc, Environment* inner) const;
  // A result of the shared program with the numbered form's location codes (errors, lists)
  // put back to the definition's.
  Anyval* located_result(ItsAllocator* gc, Anyval* v) const;
  bool holds() const { return entry_ != nullptr; }
  // The table's evaluator when the shape was found.
  ProgramEvaluator* evaluator() const { return evaluator_; }
  // ParameterNames: a numbered parameter's name is the definition's (marks kept), its
  // location code the definition's.
  const char* name(ItsAllocator* gc, const sAnyval* parameter, Buffer& buffer) const override;
  int32_t location(const sAnyval* parameter) const override;
  // True for the text of a numbered name (marks after the number allowed).
  static bool is_numbered(const char* text);

 private:
  int32_t numbered_location(int32_t code) const;
  int32_t located(int32_t code) const;
  // True when located_result changes a location code of v.
  bool moves_location(const sAnyval* v) const;

  const Cons* names_ = nullptr;  // the identifiers taken out, in order of their numbers
  const char* const* texts_ = nullptr;  // their texts, by number
  int32_t name_count_ = 0;
  const int32_t* locations_ = nullptr;  // the definition's location codes, by number
  int32_t location_count_ = 0;
  SharedShape* entry_ = nullptr;
  ProgramEvaluator* evaluator_ = nullptr;
};
