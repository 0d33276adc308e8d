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

// Picture and sketch functions not built yet: each answers "unrecognized image format".
Anyval* picture_reader_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd);
Anyval* picture_writer_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* cwd);
Anyval* sketch_file_entry(XfnCallContext* ctx, Anyval* file);
Anyval* sketch_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* raw_reader_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*);
Anyval* raw_writer_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*);

}  // namespace fileexchange
