// The library's process-wide state: one AVI file being written, and the playback window.
#pragma once

#include "avi_writer.h"
#include "dib/dib_types.h"

namespace animation {

struct RecorderState {
  AviWriter avi;
  BITMAPINFOHEADER format{};  // of the stream being written
  bool compress = true;       // until SetAVICompressionOptions keeps uncompressed frames
};

RecorderState& recorder();
void reset_playback();

}  // namespace animation
