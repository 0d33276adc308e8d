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
// Writes the matrix as a new file; the number 0.
Anyval* WRITEWAV_entry(XfnCallContext* ctx, Anyval* file, Anyval* rate, Anyval* bits, Anyval* matrix, Anyval* cwd);

}  // namespace wavefiles
