// Arenas: blocks of a fixed size handed out front to back and freed all at once, and the
// process-wide current allocator that a MathML conversion installs for its duration.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mathml {

// An allocator whose blocks are released only together, when it goes.
class alloc {
 public:
  virtual ~alloc() = default;
  // n bytes aligned for any object; throws std::bad_alloc when none can be had.
  virtual void* allocate(size_t n) = 0;
  // A NUL-terminated copy of the text in this allocator's memory.
  char* copy_text(std::string_view text);
};

class block_alloc final : public alloc {
 public:
  explicit block_alloc(size_t block_size = 4096);
  ~block_alloc() override;
  block_alloc(const block_alloc&) = delete;
  block_alloc& operator=(const block_alloc&) = delete;

  // A request that does not fit in what is left of the current block starts a new one; a
  // request larger than the block size gets a block of its own.
  void* allocate(size_t n) override;

  // Bytes held in blocks (what the arena cost).
  size_t bytes_reserved() const { return reserved_; }
  size_t block_count() const { return blocks_.size(); }

 private:
  size_t block_size_;
  size_t used_;
  size_t reserved_ = 0;
  std::vector<void*> blocks_;
};

// The process-wide current allocator, or null when no conversion runs.
alloc* current_allocator();
// Installs an allocator (null for none) and answers the one it replaces.
alloc* set_current_allocator(alloc* a);
// Tests: no current allocator.
void reset_current_allocator();

// Installs an allocator for a scope and puts the previous one back on every path out.
class current_allocator_scope {
 public:
  explicit current_allocator_scope(alloc* a) : previous_(set_current_allocator(a)) {}
  ~current_allocator_scope() { set_current_allocator(previous_); }
  current_allocator_scope(const current_allocator_scope&) = delete;
  current_allocator_scope& operator=(const current_allocator_scope&) = delete;

 private:
  alloc* previous_;
};

}  // namespace mathml
