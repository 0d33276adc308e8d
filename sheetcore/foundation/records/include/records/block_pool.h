// The block pool: power-of-two blocks with one free list per size class, memory never
// returned to the system, and a reserve block set aside for the application's run.
// Blocks up to the page size are pooled; larger ones come from the general heap. A block
// must be freed with the size it was allocated with.
//
// In sanitizer builds (and after pool_reset(PoolRouting::heap)) every block comes from the
// ordinary heap so that AddressSanitizer watches it, and a free with another size, of a block
// the pool never gave, or a second free aborts with a message.
#pragma once

#include <cstddef>

// Null for size 0 or when no memory is left. Not zeroed.
void* pool_alloc(size_t size);
void* pool_alloc_zeroed(size_t size);
// A null block is ignored.
void pool_free(void* block, size_t size);
// A block of 2^n bytes (n at most pool_largest_class()), or null.
void* pool_take_block(int n);
// True while the pool holds no reserve block.
bool pool_memory_low();
void pool_reserve_acquire();
void pool_reserve_release();

// ceil(log2 of the page size); the largest pooled block is 2^L bytes.
int pool_largest_class();
// The size class of a request: ceil(log2 size), at least 3 (a free block holds a pointer).
int pool_size_class(size_t size);

// Set by the first failed request below 4096 bytes; the hook runs once then.
bool pool_out_of_memory_seen();
void pool_set_low_memory_hook(void (*hook)());

enum class PoolRouting { pooled, heap };
// Where fresh regions come from (null: refused); the default maps pages from the system.
using PoolSystemAllocator = void* (*)(size_t bytes);
void pool_set_system_allocator(PoolSystemAllocator allocator);
// For tests: forgets the free lists, the reserve and the flags (pooled memory is abandoned)
// and chooses the routing; the default routing is the build's.
void pool_reset();
void pool_reset(PoolRouting routing);
PoolRouting pool_routing();

// Pool copies of texts; null when no block can be had (a failed request is asked once more).
// Give them back with pool_free(block, the size that was asked for).
char* pool_strdup(const char* s);
// As pool_strdup; *size receives strlen(s) + 1.
char* pool_strdup_len(const char* s, int* size);
// A block of `size` bytes holding s and zeros after it; null when size is below strlen(s) + 1.
char* pool_strdup_padded(const char* s, int size);
