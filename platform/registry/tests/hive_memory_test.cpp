// Hives of hostile shapes are read in memory in proportion to their text. Allocations of the
// whole test program are counted (the sanitizers bring their own allocator: skipped there).
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include "platform/registry_hive.h"

#if defined(__SANITIZE_ADDRESS__)
#define TS_COUNTING_ALLOCATOR 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TS_COUNTING_ALLOCATOR 0
#endif
#endif
#ifndef TS_COUNTING_ALLOCATOR
#define TS_COUNTING_ALLOCATOR 1
#endif

namespace {

std::atomic<size_t> g_in_use{0};
std::atomic<size_t> g_peak{0};

void* counted(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  const size_t now = g_in_use += malloc_usable_size(block);
  for (size_t peak = g_peak; now > peak && !g_peak.compare_exchange_weak(peak, now);) {
  }
  return block;
}

void release(void* block) {
  if (!block) return;
  g_in_use -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

#if TS_COUNTING_ALLOCATOR
void* operator new(size_t size) { return counted(size); }
void* operator new[](size_t size) { return counted(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, size_t) noexcept { release(block); }
void operator delete[](void* block, size_t) noexcept { release(block); }
#endif

namespace {

using ts::reg::KeyTree;

// Bytes allocated at the peak of `work`, above what was in use before it.
size_t peak_of(const std::function<void()>& work) {
  const size_t before = g_in_use;
  g_peak = before;
  work();
  return g_peak - before;
}

struct Shape {
  const char* name;
  std::function<std::string(size_t)> text;  // a hive text of about that many bytes
};

std::string repeat_until(size_t size, const std::string& head,
                         const std::function<std::string(size_t)>& item) {
  std::string text = head;
  for (size_t i = 0; text.size() < size; ++i) text += item(i);
  return text;
}

std::string deep_path(size_t levels, const std::string& first) {
  std::string path = first;
  for (size_t i = 1; i < levels; ++i) path += "\\k";
  return path;
}

const std::vector<Shape>& shapes() {
  static const std::vector<Shape> all = {
      {"deep paths of single keys under many roots",
       [](size_t size) {
         return repeat_until(size, "", [](size_t i) {
           return "[" + deep_path(ts::reg::kMaxKeyDepth, "r" + std::to_string(i)) + "]\n";
         });
       }},
      {"many values of the deepest key",
       [](size_t size) {
         const std::string head = "[" + deep_path(ts::reg::kMaxKeyDepth, std::string(255, 'n')) + "]\n";
         return repeat_until(size, head, [](size_t i) { return "\"" + std::to_string(i) + "\"=dword:1\n"; });
       }},
      {"many deep headings each adding one key",
       [](size_t size) {
         const std::string path = deep_path(ts::reg::kMaxKeyDepth - 1, "r");
         return repeat_until(size, "", [&](size_t i) { return "[" + path + "\\" + std::to_string(i) + "]\n"; });
       }},
      {"many keys of one parent",
       [](size_t size) {
         return repeat_until(size, "", [](size_t i) { return "[p\\" + std::to_string(i) + "]\n"; });
       }},
      {"many empty values of one key",
       [](size_t size) {
         return repeat_until(size, "[k]\n", [](size_t i) { return "\"" + std::to_string(i) + "\"=hex:\n"; });
       }},
  };
  return all;
}

TEST(HiveMemory, ParsingAndWritingTakeMemoryInProportionToTheText) {
  if (!TS_COUNTING_ALLOCATOR) GTEST_SKIP() << "the sanitizer's allocator is not counted";
  constexpr size_t kSize = 256 * 1024;
  constexpr size_t kBytesPerByte = 24;  // the tree with its index, at the peak
  for (const Shape& shape : shapes()) {
    SCOPED_TRACE(shape.name);
    const std::string text = shape.text(kSize);
    ts::reg::ParseResult parsed;
    const size_t parse_peak = peak_of([&] { parsed = ts::reg::parse_hive(text); });
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_LE(parse_peak, kBytesPerByte * text.size());

    std::string written;
    const size_t write_peak = peak_of([&] { written = ts::reg::write_hive(parsed.tree, "H"); });
    EXPECT_LE(written.size(), 2 * text.size());
    EXPECT_LE(write_peak, 4 * written.size());  // the text while it grows
  }
}

}  // namespace
