// Memory pages for the block pool.
#pragma once

#include <cstddef>

// The system page size; never 0 (4096 when the system reports none).
size_t page_size();
// `bytes` of zeroed read-write memory at an address the system chooses (never executable);
// null on failure or for 0 bytes. Give it back with release_pages.
void* commit_pages(size_t bytes);
void release_pages(void* pages, size_t bytes);
