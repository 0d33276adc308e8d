// The picture and sketch functions whose readers and writers are not built yet.
#include "entry_args.h"
#include "fileexchange/fileexchange.h"

namespace fileexchange {

namespace {
constexpr const char* kUnrecognized = "unrecognized image format";
}

Anyval* picture_reader_entry(XfnCallContext* ctx, Anyval*, Anyval*) { return error_value(ctx, kUnrecognized, 0); }
Anyval* picture_writer_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*) {
  return error_value(ctx, kUnrecognized, 0);
}
Anyval* sketch_file_entry(XfnCallContext* ctx, Anyval*) { return error_value(ctx, kUnrecognized, 0); }
Anyval* sketch_entry(XfnCallContext* ctx, int32_t, Anyval**) { return error_value(ctx, kUnrecognized, 0); }
Anyval* raw_reader_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*) {
  return error_value(ctx, kUnrecognized, 0);
}
Anyval* raw_writer_entry(XfnCallContext* ctx, Anyval*, Anyval*, Anyval*, Anyval*, Anyval*) {
  return error_value(ctx, kUnrecognized, 0);
}

}  // namespace fileexchange
