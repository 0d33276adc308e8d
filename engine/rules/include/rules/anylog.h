// The rule engine: a small logic-programming engine over engine values.
//
// A program is a set of clauses written as S-expressions, compiled once when the engine is
// built; each query is compiled on its own and answered with the first solution of a
// depth-first, left-to-right search with backtracking.
//
//   clause     (head goal ...)          head: (name argument ...); no goals: a fact
//   variable   an identifier "$name"    case-sensitive; "$" alone is one variable too
//   pair       (a b c) = a, then (b c); (a | $r) = a, then $r; (a b | $r) = a, then (b | $r)
//   goal       (name argument ...)      name: a predicate, a variable holding a predicate
//                                       literal, "!" (cut) or "#" (mark)
//   literal    "&key"                   the predicate of that key, e.g. &member-%-2
//   key        name-%-arity             rules hide built-in predicates of the same key
//
// A mark records the current backtracking point; the next cut returns to the point of the most
// recent mark still recorded (a cut without any mark returns to the start of the query).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gcext/gc_containers.h"
#include "values/allocator.h"
#include "values/views.h"

class builtin_predicate;
struct AnyLogProgram;

using builtin_list = std::vector<builtin_predicate*>;

// What one query may use. Past a limit the query ends with AnyLogLimitError.
struct AnyLogLimits {
  int64_t max_cells = int64_t{1} << 22;   // cells of each machine area, and of the code
  int64_t max_steps = 100'000'000;        // instructions and unification steps of one run
};

// A query that outgrew its limits (endless recursion, an endless search, an answer that
// holds itself). The engine stays usable.
class AnyLogLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct QueryResult {
  bool success = false;
  // Variable name ("$x") to its value in the first solution; empty when success is false.
  ts::gc_map<std::string, Anyval*> bindings;
};

class AnyLog {
 public:
  // rules: clause texts ended by a null pointer, each read as one value (placeholders such as
  // "%a" are malformed here). reverse_bodies (low byte): every body runs its goals in the
  // opposite order. extra: built-in predicates added to the nine default ones, or null.
  // Throws "could not create allocator", "expected list" and the reader's keys (const char*),
  // std::logic_error "reverse_clause: bad input", std::runtime_error "unresolved predicate: "
  // followed by the key.
  AnyLog(const char* const* rules, int reverse_bodies, const builtin_list* extra);
  // The same with the clauses read one after another from rule text in a stream, up to the
  // end of the input or the first value that is not a list.
  AnyLog(std::istream& rules, int reverse_bodies, const builtin_list* extra);
  virtual ~AnyLog();
  AnyLog(const AnyLog&) = delete;
  AnyLog& operator=(const AnyLog&) = delete;

  // Answers the goal (name argument ...). "$" identifiers in it are variables and "&" ones
  // predicate literals, wherever the goal's values come from. Throws std::runtime_error
  // "unresolved predicate: " for a key that names no predicate, "expected list" for a goal
  // that is not a list, AnyLogLimitError past the limits. One query at a time per engine.
  QueryResult query(Anyval* goal);

  void set_limits(const AnyLogLimits& limits);
  const AnyLogLimits& limits() const;

  // The engine's own allocator, which made every value of its rules and answers.
  ItsAllocator* allocator() const;
  // The compiled code as text, one instruction a line (a developer aid).
  std::string listing() const;

 private:
  void build(const ts::gc_vector<Anyval*>& clauses, int reverse_bodies, const builtin_list* extra);

  std::unique_ptr<AnyLogProgram> program_;
};
