// What the figures of a benchmark depend on besides the code: the cores, the load from other
// work, and what the first touch of a fresh page of memory costs here.
#pragma once

#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <thread>

namespace bench {

// CPU microseconds for the first touch of one page of fresh anonymous memory; -1 when no
// memory could be mapped.
inline double fresh_page_us() {
  constexpr size_t kBytes = size_t{256} << 20;
  const long page = sysconf(_SC_PAGESIZE);
  void* p = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return -1;
  timespec t0{}, t1{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t0);
  for (size_t at = 0; at < kBytes; at += static_cast<size_t>(page)) static_cast<volatile char*>(p)[at] = 1;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t1);
  munmap(p, kBytes);
  const double cpu = static_cast<double>(t1.tv_sec - t0.tv_sec) + static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-9;
  return cpu * 1e6 / (static_cast<double>(kBytes) / static_cast<double>(page));
}

// One line: cores, one-minute load average and the fresh-page cost.
inline void print_machine_note() {
  double load[1] = {-1};
  getloadavg(load, 1);
  std::printf("Machine: %u cores, load %.1f, %.2f us CPU per fresh page\n", std::thread::hardware_concurrency(),
              load[0], fresh_page_us());
}

}  // namespace bench
