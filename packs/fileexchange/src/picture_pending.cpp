// The sketch functions, whose files and picture handles are not built yet.
#include "entry_args.h"
#include "fileexchange/fileexchange.h"

namespace fileexchange {

Anyval* sketch_file_entry(XfnCallContext* ctx, Anyval*) { return error_value(ctx, "unrecognized image format", 0); }
Anyval* sketch_entry(XfnCallContext* ctx, int32_t, Anyval**) {
  return error_value(ctx, "unrecognized image format", 0);
}

}  // namespace fileexchange
