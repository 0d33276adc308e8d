// The fileexchange pack's entries: data files (READPRN, WRITEPRN, APPENDPRN, READBIN,
// WRITEBIN) and the picture and sketch functions. Every entry answers a value or an error
// value naming the offending argument; none lets an exception out.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

namespace fileexchange {

Anyval* READPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* WRITEPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* value, Anyval* precision, Anyval* width,
                       Anyval* cwd);
Anyval* APPENDPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* precision, Anyval* width,
                        Anyval* cwd);
// count includes the CWD value that comes last.
Anyval* READBIN_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* WRITEBIN_entry(XfnCallContext* ctx, Anyval* file, Anyval* type, Anyval* order, Anyval* value,
                       Anyval* cwd);

// The picture readers: (file, CWD); a grey matrix, one plane, or three planes side by side.
Anyval* READ_IMAGE_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READRGB_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_RED_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_GREEN_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_BLUE_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HLS_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HLS_HUE_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HLS_LIGHT_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HLS_SAT_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HSV_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HSV_HUE_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HSV_SAT_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* READ_HSV_VALUE_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
// The picture writers: (file, matrix, CWD); the number 0.
Anyval* WRITEBMP_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd);
Anyval* WRITERGB_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd);
Anyval* WRITE_HLS_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd);
Anyval* WRITE_HSV_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd);
// Handed to the outside image-processing pack; "unrecognized image format" without it.
Anyval* READRAW_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval* cwd);
Anyval* WRITERAW_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval* cwd);

// "csketchfile_tss": the x-y pairs of a sketch file as a complex column.
Anyval* sketch_file_entry(XfnCallContext* ctx, Anyval* file);
// "-DoSketch" (value, CWD) or (three matrices, CWD): a bitmap or metafile handle value whose
// block fileexchange/picture_handles.h finds.
Anyval* sketch_entry(XfnCallContext* ctx, int32_t count, Anyval** args);

}  // namespace fileexchange
