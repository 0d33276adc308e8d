// The shared text allocator: handles from a counter, texts in one table behind a mutex.
#include "lwfc/text_cells.h"

#include <bit>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <unordered_map>

namespace lwfc {
namespace {

struct TextTable {
  std::mutex lock;
  std::unordered_map<uint32_t, std::string> texts;
  uint32_t next = 1;
};

TextTable& table() {
  static TextTable* const t = new TextTable;  // lives as long as the process
  return *t;
}

constexpr uint64_t kTagBits = uint64_t{TEXT_CELL_TAG} << 32;

}  // namespace

bool has_text_pattern(double cell) {
  return (std::bit_cast<uint64_t>(cell) & kTagBits) == kTagBits;
}

uint32_t text_handle(double cell) {
  return static_cast<uint32_t>(std::bit_cast<uint64_t>(cell));
}

double make_text_cell(uint32_t handle) { return std::bit_cast<double>(kTagBits | handle); }

uint32_t text_alloc(const char* text, size_t length) {
  if (text == nullptr) return 0;
  const void* nul = std::memchr(text, 0, length);
  if (nul != nullptr) length = static_cast<size_t>(static_cast<const char*>(nul) - text);
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  if (t.texts.size() >= std::numeric_limits<uint32_t>::max() - 1) return 0;
  try {
    // Handles run on and skip 0 and those still alive.
    while (t.next == 0 || t.texts.contains(t.next)) ++t.next;
    const uint32_t handle = t.next++;
    t.texts.emplace(handle, std::string(text, length));
    return handle;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

uint32_t text_alloc(const std::string& text) { return text_alloc(text.data(), text.size()); }

void text_free(uint32_t handle) {
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  t.texts.erase(handle);
}

bool is_text_cell(double cell) {
  if (!has_text_pattern(cell)) return false;
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  return t.texts.contains(text_handle(cell));
}

bool text_of(double cell, std::string& out) {
  if (!has_text_pattern(cell)) return false;
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  auto it = t.texts.find(text_handle(cell));
  if (it == t.texts.end()) return false;
  out = it->second;
  return true;
}

HRESULT copy_text_of(double cell, char* buffer, uint32_t size) {
  if (buffer == nullptr) return E_POINTER;
  if (size == 0) return E_INVALIDARG;
  if (!has_text_pattern(cell)) return E_FAIL;
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  auto it = t.texts.find(text_handle(cell));
  if (it == t.texts.end()) return E_FAIL;
  const std::string& text = it->second;
  size_t n = text.size();
  if (n > size - 1) {
    n = size - 1;
    // Never end inside a UTF-8 sequence: back off over continuation bytes.
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n == text.size() ? S_OK : S_FALSE;
}

size_t live_texts() {
  TextTable& t = table();
  std::lock_guard guard(t.lock);
  return t.texts.size();
}

double canonical_number(double cell) {
  if (cell != cell && !is_text_cell(cell)) return std::numeric_limits<double>::quiet_NaN();
  return cell;
}

}  // namespace lwfc
