#include "outside_pack.h"

#include <cstring>
#include <iterator>
#include <mutex>

#include "platform/module.h"

namespace fileexchange {

void* outside_image_entry(const char* name) {
  static const char* const names[] = {"imgread_raw", "imgwrite_raw", "imgwrite_gray", "imgwrite_rgb"};
  static void* bound[std::size(names)] = {};
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  for (size_t i = 0; i < std::size(names); ++i) {
    if (std::strcmp(names[i], name) != 0) continue;
    if (!bound[i]) {
      // The pack stays loaded while any of its entries is kept.
      if (HMODULE pack = LoadLibraryA("ventrax.dll")) {
        bound[i] = reinterpret_cast<void*>(GetProcAddress(pack, name));
        if (!bound[i]) FreeLibrary(pack);
      }
    }
    return bound[i];
  }
  return nullptr;
}

}  // namespace fileexchange
