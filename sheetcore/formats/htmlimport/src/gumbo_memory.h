// The parser's memory: every block it asks for is counted against a budget and kept on a
// list, so that a parse that runs out (of the budget or of memory) can be abandoned and all it
// allocated freed. The parser cannot go on after a failed allocation, so it is left by a jump
// back to `parse`; only C frames lie between.
#pragma once

#include <gumbo.h>

#include <csetjmp>
#include <cstddef>

class GumboMemory {
 public:
  explicit GumboMemory(size_t budget);
  ~GumboMemory();
  GumboMemory(const GumboMemory&) = delete;
  GumboMemory& operator=(const GumboMemory&) = delete;

  // The parsed page, or null when memory ran out (nothing of the parse is left then).
  GumboOutput* parse(const char* bytes, size_t size, int max_errors);
  // Frees a parse's output.
  void destroy(GumboOutput* output);

  size_t in_use() const { return in_use_; }

 private:
  struct Block;
  static void* allocate(void* self, size_t size);
  static void deallocate(void* self, void* pointer);
  void free_all();

  GumboOptions options_;
  size_t budget_;
  size_t in_use_ = 0;
  Block* blocks_ = nullptr;
  std::jmp_buf* escape_ = nullptr;
};

// What parsing a page is expected to cost at most, in bytes: elements and attributes cost far
// more than text.
size_t estimated_parse_cost(const char* bytes, size_t size);
