// Per-thread compile state: where the grammar's actions emit, line text and line numbers of
// the scanner, and the nesting of blocks and include files.
#pragma once

#include <string>
#include <vector>

class CModule;
class CParser;

namespace flo2_detail {

inline constexpr size_t kMaxLineText = 1022;
inline constexpr size_t kMaxSavedLines = 256;   // nested "load" levels
inline constexpr size_t kMaxDepthStack = 1024;  // include depths

struct ThreadCompileState {
  CModule* module = nullptr;
  CParser* parser = nullptr;
  int function_nesting = 0;
  int debug = 0;
  int pending_index = 0;
  std::string line_text;
  std::vector<int> saved_lines;
  int block_depth = 0;
  std::vector<int> depth_stack;
};

// This thread's state, made on first use and freed with the thread.
ThreadCompileState& compile_state();

}  // namespace flo2_detail
