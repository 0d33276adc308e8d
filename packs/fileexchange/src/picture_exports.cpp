// The picture functions other modules call by name through the module loader.
#include "fileexchange/fileexchange.h"
#include "values/pack_exports.h"

using namespace fileexchange;

TS_XFN_PACK_EXPORT Anyval* READRGB(XfnCallContext* ctx, const aString* file, const Anyval* cwd) {
  return READRGB_entry(ctx, reinterpret_cast<Anyval*>(const_cast<aString*>(file)), const_cast<Anyval*>(cwd));
}
TS_XFN_PACK_EXPORT Anyval* READ_IMAGE(XfnCallContext* ctx, const aString* file, const Anyval* cwd) {
  return READ_IMAGE_entry(ctx, reinterpret_cast<Anyval*>(const_cast<aString*>(file)), const_cast<Anyval*>(cwd));
}
TS_XFN_PACK_EXPORT Anyval* WRITEBMP(XfnCallContext* ctx, const aString* file, const aMatrix* m, const Anyval* cwd) {
  return WRITEBMP_entry(ctx, reinterpret_cast<Anyval*>(const_cast<aString*>(file)),
                        reinterpret_cast<Anyval*>(const_cast<aMatrix*>(m)), const_cast<Anyval*>(cwd));
}
TS_XFN_PACK_EXPORT Anyval* WRITERGB(XfnCallContext* ctx, const aString* file, const aMatrix* m, const Anyval* cwd) {
  return WRITERGB_entry(ctx, reinterpret_cast<Anyval*>(const_cast<aString*>(file)),
                        reinterpret_cast<Anyval*>(const_cast<aMatrix*>(m)), const_cast<Anyval*>(cwd));
}
