#include "builtin_call.h"

#include <dlfcn.h>

#include <algorithm>
#include <exception>
#include <new>

#include "valuehelpers/exception_names.h"
#include "valuehelpers/structured_exceptions.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace xfncall {

Anyval* call_builtin(const sXfnFuncInfo& record, XfnCallContext* ctx, Values& args) {
  const auto as_value = [](aError* e) { return reinterpret_cast<Anyval*>(e); };
  try {
    return xfn_invoke(record, ctx, static_cast<int32_t>(args.size()), args.data());
  } catch (const char* key) {
    return as_value(mkError(ctx, key ? key : "", 0, 0));
  } catch (aError* error) {
    return as_value(error);
  } catch (Anyval* thrown) {  // "-BogusArraySelect" ends a range loop step; there is no loop here
    if (thrown != nullptr && !is_pseudo_pointer(thrown) && thrown->type == Err) return thrown;
    return as_value(mkError(ctx, ts::keys::BAD_RANGE_LOOP, 0, 0));
  } catch (const SE_Exception& fault) {
    return as_value(mkError(ctx, exception_message_key(fault.code()), 0, 0));
  } catch (const std::bad_alloc&) {
    return as_value(sError_OutOfMemory);
  } catch (const std::exception& other) {
    return as_value(mkError(ctx, other.what(), 0, 0));
  }
}

std::string list_line(const sXfnFuncInfo& record) {
  const char* name =
      record.english_name && record.english_name->data.val ? record.english_name->data.val : "";
  const std::string arity =
      xfn_is_variable_arity(record) ? "var" : std::to_string(xfn_arity(record));
  std::string module = "?";
  Dl_info info{};
  if (dladdr(&record, &info) && info.dli_fname) {
    module = info.dli_fname;
    module.erase(0, module.rfind('/') + 1);
  }
  std::string line = name;
  line.resize(std::max<size_t>(line.size(), 24), ' ');
  line += ' ' + std::string(arity.size() < 4 ? 4 - arity.size() : 0, ' ') + arity;
  return line + "  " + module;
}

}  // namespace xfncall
