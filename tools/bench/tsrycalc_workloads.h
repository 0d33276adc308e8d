// The workloads of tsrycalc_bench: each one as a request script for tsrycalc and as the same
// work in python3 and lua5.4. The peer scripts print their result, then "cpu SECONDS": the
// CPU time of the work itself (after start-up and set-up), read by the in-process comparison.
#pragma once

#include <string>
#include <vector>

namespace tsbench {

enum class Kind { Fib, Loop, Chain, Vector, StartUp, RangeDefinition };

struct Workload {
  std::string name;  // "fib25", "chain1e4" ...
  Kind kind;
  long size;         // fib's argument, the loop's bound, the chain's length, the vector's
  bool heavy;        // run only with --heavy
  std::string tessary;
  std::string python;
  std::string lua;
};

// Every workload, the heavy ones marked.
std::vector<Workload> all_workloads();

}  // namespace tsbench
