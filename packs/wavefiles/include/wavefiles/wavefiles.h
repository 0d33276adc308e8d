// The wavefiles pack: PCM WAVE sound files as matrices with one column per channel. Every entry
// answers a value or an error value; none lets an exception out.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

namespace wavefiles {

// (channels, samples per second, bits per sample, average bytes per second) as a column.
Anyval* GETWAVINFO_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
// One row per sample frame, one column per channel, the raw sample values.
Anyval* READWAV_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
// Writes the matrix as a new file; the number 0. "BAD_RESOLUTION" (argument 4) for bits outside
// 1..16, "BAD_SAMPLE_RATE" (argument 3) for a rate below 1, not finite, or too high for the
// format's 32-bit bytes-per-second field.
Anyval* WRITEWAV_entry(XfnCallContext* ctx, Anyval* file, Anyval* rate, Anyval* bits, Anyval* matrix, Anyval* cwd);

}  // namespace wavefiles
