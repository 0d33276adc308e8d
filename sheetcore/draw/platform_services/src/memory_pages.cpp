#include "platform_services/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

size_t page_size() {
  const long n = ::sysconf(_SC_PAGESIZE);
  return n > 0 ? static_cast<size_t>(n) : 4096;
}

void* commit_pages(size_t bytes) {
  if (bytes == 0) return nullptr;
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

void release_pages(void* pages, size_t bytes) {
  if (pages && bytes) ::munmap(pages, bytes);
}
