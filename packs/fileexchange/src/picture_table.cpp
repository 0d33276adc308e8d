#include "picture_table.h"

#include <gc/gc.h>

#include <limits>
#include <mutex>
#include <unordered_map>

#include "gcext/ts_gc.h"

namespace fileexchange {
namespace {

// Finalisers take the lock: nothing allocates from the collector while it is held.
struct Entry {
  std::shared_ptr<const PictureBlock> block;
  GC_hidden_pointer owner = 0;  // the value that frees it when collected
};

struct Table {
  std::mutex lock;
  std::unordered_map<int32_t, Entry> blocks;
  int32_t last = 0;
};

Table& table() {
  static Table t;
  return t;
}

// Frees the block only while it is still the one this value owns.
void GC_CALLBACK release_on_collection(void* value, void* number) {
  Entry gone;  // freed outside the lock
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.blocks.find(static_cast<int32_t>(reinterpret_cast<intptr_t>(number)));
  if (it == t.blocks.end() || it->second.owner != GC_HIDE_POINTER(value)) return;
  gone = std::move(it->second);
  t.blocks.erase(it);
}

void set_owner(int32_t handle, const void* value) {
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.blocks.find(handle);
  if (it != t.blocks.end()) it->second.owner = GC_HIDE_POINTER(value);
}

}  // namespace

int32_t add_picture(std::shared_ptr<const PictureBlock> block) {
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  do {
    t.last = t.last == std::numeric_limits<int32_t>::max() ? 1 : t.last + 1;
  } while (t.blocks.count(t.last) != 0);
  t.blocks.emplace(t.last, Entry{std::move(block), 0});
  return t.last;
}

bool release_picture(int32_t handle) {
  Entry gone;  // freed outside the lock
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.blocks.find(handle);
  if (it == t.blocks.end()) return false;
  gone = std::move(it->second);
  t.blocks.erase(it);
  return true;
}

std::shared_ptr<const PictureBlock> find_picture(PictureKind kind, int32_t handle) {
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.blocks.find(handle);
  if (it == t.blocks.end() || it->second.block->kind != kind) return nullptr;
  return it->second.block;
}

std::shared_ptr<const PictureBlock> find_picture(const sAnyval* handle_value) {
  if (!handle_value || handle_value->type != tGlobalHandle) return nullptr;
  const auto* h = reinterpret_cast<const sGlobalHandle*>(handle_value);
  return find_picture(static_cast<PictureKind>(h->subtype), h->handle);
}

size_t live_pictures() {
  Table& t = table();
  std::lock_guard<std::mutex> hold(t.lock);
  return t.blocks.size();
}

void reset_pictures() {
  Table& t = table();
  std::unordered_map<int32_t, Entry> gone;
  std::lock_guard<std::mutex> hold(t.lock);
  gone.swap(t.blocks);
}

Anyval* picture_value(XfnCallContext* ctx, std::shared_ptr<const PictureBlock> block) {
  const PictureKind kind = block->kind;
  const int32_t number = add_picture(std::move(block));
  aGlobalHandle* value = nullptr;
  try {
    if (kind == PictureKind::bitmap)
      value = aBitmapHandle::mk(ctx->gc, number);
    else
      value = aMetafileHandle::mk(ctx->gc, number);
  } catch (...) {
    release_picture(number);
    throw;
  }
  if (!value) {
    release_picture(number);
    return nullptr;
  }
  // Values of other allocators (tests) keep their blocks until the table is reset.
  if (ts_ptr_in_heap(value)) {
    set_owner(number, value);
    GC_register_finalizer(value, release_on_collection, reinterpret_cast<void*>(intptr_t{number}),
                          nullptr, nullptr);
  }
  return reinterpret_cast<Anyval*>(value);
}

Anyval* empty_bitmap_value(XfnCallContext* ctx) {
  return reinterpret_cast<Anyval*>(aBitmapHandle::mk(ctx->gc, 0));
}

}  // namespace fileexchange
