#include "webdav/library_prompts.h"

namespace {

LibraryPrompts& library_prompts_slot() {
  static LibraryPrompts prompts;
  return prompts;
}

}  // namespace

const LibraryPrompts& library_prompts() { return library_prompts_slot(); }
void set_library_prompts(LibraryPrompts prompts) { library_prompts_slot() = std::move(prompts); }
void reset_library_prompts() { library_prompts_slot() = LibraryPrompts(); }
