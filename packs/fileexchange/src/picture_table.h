// Adding picture blocks and tying them to the handle values that own them.
#pragma once

#include <memory>

#include "fileexchange/picture_handles.h"
#include "values/allocator.h"
#include "values/views.h"

namespace fileexchange {

// A fresh handle number (never 0, never one in use) for the block.
int32_t add_picture(std::shared_ptr<const PictureBlock> block);
// Frees the block the number names; false (and nothing changed) when it names none.
bool release_picture(int32_t handle);

// The handle value of a new block: the block is freed when the value is collected. Null when
// the value cannot be made (the block is freed then).
Anyval* picture_value(XfnCallContext* ctx, std::shared_ptr<const PictureBlock> block);
// A bitmap handle with no memory (number 0).
Anyval* empty_bitmap_value(XfnCallContext* ctx);

}  // namespace fileexchange
