// The fileexchange pack's entries: data files (READPRN, WRITEPRN, APPENDPRN, READBIN,
// WRITEBIN) and the picture and sketch functions. Every entry answers a value or an error
// value naming the offending argument; none lets an exception out.
#pragma once

#include "values/allocator.h"
#include "values/xfn_entry_forms.h"

namespace fileexchange {

// Each row's entry in its form. Arguments, the CWD value always last:
//   READPRN (file), WRITEPRN and APPENDPRN (file, value, precision, width), READBIN (a count
//   that includes the CWD), WRITEBIN (file, type, order, value);
//   the picture readers (file): a grey matrix, one plane, or three planes side by side;
//   the picture writers (file, matrix): the number 0;
//   READRAW and WRITERAW: handed to the outside image-processing pack, "unrecognized image
//   format" without it;
//   "csketchfile_tss" (file, no CWD): the x-y pairs of a sketch file as a complex column;
//   "-DoSketch" (value) or (three matrices): a bitmap or metafile handle value whose block
//   fileexchange/picture_handles.h finds.
#define FX_ROW(name, signature, hidden, flags, mask, entry) TS_XFN_DECLARE_##entry
#include "fileexchange/fileexchange_rows.def"
#undef FX_ROW

}  // namespace fileexchange
