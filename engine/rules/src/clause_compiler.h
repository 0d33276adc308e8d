// The clause compiler: rules and query goals into code for the rule engine's machine.
//
// Before linking, a call of a named predicate is (CONSTANT, (-CALL name arity)) or
// (CONSTANT, (-EXECUTE name arity)) followed by (INTEGER, arity), and a predicate literal is
// (CONSTANT, (-PRED_LITERAL key)); linking replaces these first cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "anylog_program.h"

namespace anylog {

struct QueryCode {
  int32_t start = 0;
  // Registers the machine prepares; register i starts as a reference to heap cell i.
  int32_t registers = 0;
  // The goal's variables: variable i is held in heap cell i after the run.
  std::vector<std::string> variables;
};

// Replaces the code by HALT and the compiled clauses, predicates in ascending key order,
// and links it. Clauses whose head is not a list headed by an identifier are left out.
// Throws "expected list" for a goal that is not a list, "unresolved var used as predicate",
// and the linker's exception.
void compile_program(AnyLogProgram& program, const ts::gc_vector<Anyval*>& clauses);

// Cuts the code back to the program, compiles the goal as the clause
// ((-dummy v1 ... vk) goal) behind it and links the appended cells.
QueryCode compile_query(AnyLogProgram& program, Anyval* goal);

// Resolves the calls and literals among cells [from, to): rule predicates first, then
// built-in ones. Throws std::runtime_error "unresolved predicate: <key>".
void link(AnyLogProgram& program, int32_t from, int32_t to);

// The code of cells [from, to) as text, one instruction a line.
std::string code_listing(const AnyLogProgram& program, int32_t from, int32_t to);

}  // namespace anylog
