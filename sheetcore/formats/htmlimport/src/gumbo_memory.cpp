#include "gumbo_memory.h"

#include <cstdlib>
#include <new>

struct alignas(std::max_align_t) GumboMemory::Block {
  Block* prev;
  Block* next;
  size_t size;
};

GumboMemory::GumboMemory(size_t budget) : options_(kGumboDefaultOptions), budget_(budget) {
  options_.allocator = &GumboMemory::allocate;
  options_.deallocator = &GumboMemory::deallocate;
  options_.userdata = this;
}

GumboMemory::~GumboMemory() { free_all(); }

GumboOutput* GumboMemory::parse(const char* bytes, size_t size, int max_errors) {
  options_.max_errors = max_errors;
  std::jmp_buf escape;
  escape_ = &escape;
  if (setjmp(escape) != 0) {
    escape_ = nullptr;
    free_all();
    return nullptr;
  }
  GumboOutput* output = gumbo_parse_with_options(&options_, bytes, size);
  escape_ = nullptr;
  return output;
}

void GumboMemory::destroy(GumboOutput* output) {
  if (output != nullptr) gumbo_destroy_output(&options_, output);
}

void* GumboMemory::allocate(void* self, size_t size) {
  auto* memory = static_cast<GumboMemory*>(self);
  const bool fits = size <= memory->budget_ - memory->in_use_ &&
                    sizeof(Block) <= memory->budget_ - memory->in_use_ - size;
  const size_t total = size + sizeof(Block);
  void* raw = fits ? std::malloc(total) : nullptr;
  if (raw == nullptr) {
    // Outside a parse (gumbo_destroy_output allocates nothing) there is nowhere to go.
    if (memory->escape_ == nullptr) std::abort();
    std::longjmp(*memory->escape_, 1);
  }
  auto* block = new (raw) Block{nullptr, memory->blocks_, size};
  if (memory->blocks_ != nullptr) memory->blocks_->prev = block;
  memory->blocks_ = block;
  memory->in_use_ += total;
  return block + 1;
}

void GumboMemory::deallocate(void* self, void* pointer) {
  if (pointer == nullptr) return;
  auto* memory = static_cast<GumboMemory*>(self);
  Block* block = static_cast<Block*>(pointer) - 1;
  if (block->prev != nullptr) block->prev->next = block->next;
  else memory->blocks_ = block->next;
  if (block->next != nullptr) block->next->prev = block->prev;
  memory->in_use_ -= block->size + sizeof(Block);
  std::free(block);
}

void GumboMemory::free_all() {
  while (blocks_ != nullptr) {
    Block* next = blocks_->next;
    std::free(blocks_);
    blocks_ = next;
  }
  in_use_ = 0;
}

size_t estimated_parse_cost(const char* bytes, size_t size) {
  // Measured on pages of one repeated construct: an element costs up to about 1000 bytes, an
  // attribute about 200 more, text a few bytes a byte.
  constexpr size_t kPerByte = 4, kPerTag = 1024, kPerAttribute = 256;
  size_t cost = size * kPerByte;
  bool in_tag = false, blank = false;
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    if (c == '<') {
      in_tag = true;
      cost += kPerTag;
    } else if (c == '>') {
      in_tag = false;
    } else if (in_tag) {
      const bool is_blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
      if (is_blank && !blank) cost += kPerAttribute;
      blank = is_blank;
    }
  }
  return cost;
}
