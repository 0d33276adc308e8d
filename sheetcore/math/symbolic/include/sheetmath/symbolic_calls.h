// The symbolic menu's commands as data: for each command id the view's menu handler, the
// kernel call it builds from the whole expression P, the selected part Q (and the clipboard's
// expression C) and whether its answer stands for the whole expression or for the selection;
// the request that evaluates such a call at once in the symbolic kernel.
#pragma once

#include <span>

#include "values/allocator.h"
#include "values/views.h"

// How a command's call takes its values, in template order.
enum class SymbolicArgs { Q, PQ, QPQQ, PQs, QCP, Series };

struct SymbolicCommandRow {
  int id;
  const char* menu_handler;
  const char* call;  // value template (valuetemplates/template_reader.h)
  SymbolicArgs args;
  bool whole;  // the answer stands for the whole expression
};

std::span<const SymbolicCommandRow> symbolic_commands();
// The row of a command id, or null.
const SymbolicCommandRow* find_symbolic_command(int id);

struct SymbolicCallInputs {
  Anyval* whole = nullptr;      // P
  Anyval* selection = nullptr;  // Q (null: none)
  Anyval* clipboard = nullptr;  // C, the substitution's expression (null: none)
  bool assume_positive = false;
  // Floating-point evaluation to this many digits (0: the kernel's precision). The kernel runs
  // each statement from its starting state, so a precision statement sent before the command
  // would not reach it.
  int digits = 0;
  // The series' order (0: the kernel's Order), for the same reason.
  int order = 0;
};

// N of a statement "Digits:=N" (1 to 4000), else 0.
int precision_digits(const char* statement);
// N of a statement "Order:=N" (1 to 4000), else 0.
int series_order(const char* statement);

// The kernel call X of a command; null for an unknown id or when a value it needs is absent.
// `result_for_selection` becomes false for the commands whose answer is the whole expression.
Anyval* build_symbolic_call(ItsAllocator* gc, int command, const SymbolicCallInputs& in,
                            bool& result_for_selection);

// The evaluation request of a kernel call, in the form of the engine version.
ceComputeRequest* symbolic_call_request(ItsAllocator* gc, Anyval* call, unsigned long engine_version);

// A kernel statement (text) as an evaluation request, in the form of the engine version.
ceComputeRequest* kernel_statement_request(ItsAllocator* gc, const char* statement,
                                           unsigned long engine_version);

// The request of a command from the whole expression's and the selection's requests; null when
// the whole request is no evaluation or has no value, or no call can be built. A statement
// "Digits:=N" of floating-point evaluation and "Order:=N" of the series go into the call.
ceComputeRequest* processSymbolicCommand(ItsAllocator* gc, unsigned long engine_version, bool assume_positive,
                                         ceComputeRequest* whole, ceComputeRequest* selection,
                                         Anyval* clipboard, int command, bool& result_for_selection,
                                         const char* statement = nullptr);
