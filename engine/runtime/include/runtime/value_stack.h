// The evaluator's value stack: one range of reserved address space (no access) whose top part
// is committed read/write and grows downward page by page. Never executable. A thread keeps a
// few reservations that stacks gave back (unless they grew) for its next stacks.
#pragma once

#include <cstddef>

class ValueStack {
 public:
  // The default sizes: 16384 words committed, 16M words reserved (room for the frames of the
  // deepest recursion the evaluator allows).
  static constexpr size_t DEFAULT_COMMIT_WORDS = 16384;
  static constexpr size_t DEFAULT_RESERVE_WORDS = 1024 * DEFAULT_COMMIT_WORDS;
  static constexpr size_t PAGE = 4096;
  // Each growth commits this much more when it fits, else one page.
  static constexpr size_t GROWTH = 65536;

  // Reserves `reserve_bytes` (0: four times the commit), halving the request while the
  // reservation fails, then commits the top `commit_bytes` (both rounded up to pages; the
  // commit is at least a page and at most the reservation). A stack that could not be made has
  // nothing committed.
  ValueStack(size_t commit_bytes, size_t reserve_bytes);
  ~ValueStack();
  ValueStack(const ValueStack&) = delete;
  ValueStack& operator=(const ValueStack&) = delete;

  // Commits GROWTH more bytes below the committed part, or one page when that does not fit;
  // false when the reservation is used up (nothing changes then).
  bool grow();

  size_t committed_size() const { return committed_size_; }
  size_t reserved_size() const { return reserved_size_; }
  char* committed_start() const { return committed_start_; }
  char* committed_end() const { return committed_end_; }

 private:
  size_t committed_size_ = 0;
  size_t reserved_size_ = 0;
  char* committed_start_ = nullptr;
  char* reservation_start_ = nullptr;
  char* committed_end_ = nullptr;
  char* reservation_end_ = nullptr;
  bool grown_ = false;
};
