// Opening a picture file: the first bytes choose the decoder, and the decoder is started. A
// name without an extension is completed before (complete_image_name).
#pragma once

#include <memory>
#include <string>

#include "decoder.h"

namespace fileexchange {

// An image error code; on 0 *out holds the started decoder of the file at `path` (completed).
int open_image_decoder(XfnCallContext* ctx, std::unique_ptr<Decoder>* out, const std::string& path);
// The name to open: unchanged when it holds a dot, else with the first of the extensions bmp,
// jpg, png, gif, tga, pcx whose file exists (pcx when none does).
std::string complete_image_name(const std::string& name);
// 0 for a JPEG file (the start-of-image marker, or "JFIF" in bytes 6 to 9), 12 when not, 6 for
// a file that cannot be read that far.
int is_jfif_file(const std::string& path);

// The picture readers of the numeric library's image half, bound by name at run time; false
// while the library or a name is missing.
bool numlib_picture_readers_bound();

}  // namespace fileexchange
