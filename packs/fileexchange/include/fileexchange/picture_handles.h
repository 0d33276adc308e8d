// The picture blocks behind the handle values of "-DoSketch": a packed device-independent
// bitmap or a recorded line drawing. Handle values carry a number from this table, never an
// address; a number that names no live block finds nothing. A block lives until the value
// that owns it is collected.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "values/records.h"

namespace fileexchange {

// Subtypes of the handle values.
enum class PictureKind : int32_t { bitmap = 1, metafile = 2 };

// One step of a line drawing in integer coordinates.
struct DrawStep {
  enum Op : uint8_t { move_to, line_to } op;
  int32_t x, y;
  bool operator==(const DrawStep&) const = default;
};

struct PictureBlock {
  PictureKind kind = PictureKind::bitmap;
  std::vector<uint8_t> bitmap;  // header, colour table, rows bottom-up
  std::vector<DrawStep> steps;  // metafile pictures
};

// The block a handle value names: null for a value that is no handle, a handle of another kind,
// or a number that names no live block (a stale or forged one, or 0: a bitmap with no memory).
std::shared_ptr<const PictureBlock> find_picture(const sAnyval* handle_value);
std::shared_ptr<const PictureBlock> find_picture(PictureKind kind, int32_t handle);

// Blocks alive now.
size_t live_pictures();
// Empties the table (tests); numbers handed out before are not handed out again.
void reset_pictures();

}  // namespace fileexchange
