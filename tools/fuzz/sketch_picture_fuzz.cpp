// Files named to "-DoSketch": a bitmap file gives a bitmap handle whose block is the file after
// its 14-byte header; anything else is read as a sketch file and gives a line drawing of at most
// the reader's limit of steps, or an error value. No other outcome is allowed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileexchange/fileexchange.h"
#include "fileexchange/picture_handles.h"
#include "fuzz_collector.h"
#include "scratch_folder.h"

namespace {

// A plain array: it outlives the exit handler that removes the file.
char scratch_name[256];

const char* scratch_file() {
  static const bool made = [] {
    const std::string pattern = fuzz::scratch_folder() + "/TSsketchfuzzXXXXXX";
    if (pattern.size() >= sizeof scratch_name) fuzz::fail("scratch folder name too long");
    std::memcpy(scratch_name, pattern.c_str(), pattern.size() + 1);
    const int fd = ::mkstemp(scratch_name);
    if (fd < 0) fuzz::fail("no scratch file");
    ::close(fd);
    std::atexit([] { std::remove(scratch_name); });
    return true;
  }();
  (void)made;
  return scratch_name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = scratch_file();
  std::FILE* out = std::fopen(path, "wb");
  if (!out) fuzz::fail("cannot write the scratch file");
  if (size) std::fwrite(data, 1, size, out);
  std::fclose(out);

  XfnCallContext ctx{fuzz::collector(), nullptr};
  Anyval* args[2] = {reinterpret_cast<Anyval*>(aString::mk(ctx.gc, path)),
                     reinterpret_cast<Anyval*>(aString::mk(ctx.gc, ""))};
  const Anyval* v = fileexchange::sketch_entry(&ctx, 2, args);
  if (!v) fuzz::fail("no value");
  if (v->type != tGlobalHandle) {
    if (v->type != Err) fuzz::fail("neither a picture nor an error");
    return 0;
  }
  const auto block = fileexchange::find_picture(v);
  if (!block) fuzz::fail("a handle naming no block");
  if (block->kind == fileexchange::PictureKind::bitmap) {
    if (size < 15 || data[0] != 'B' || data[1] != 'M') fuzz::fail("a bitmap from a file that is none");
    if (block->bitmap != std::vector<uint8_t>(data + 14, data + size)) fuzz::fail("a block unlike the file");
  } else if (block->steps.size() > 16002) {
    fuzz::fail("more steps than the reader stores");
  }
  fileexchange::reset_pictures();
  return 0;
}
