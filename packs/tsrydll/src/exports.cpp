// The protocol library's exports: towards the loader pack, towards LoadDLL-protocol user
// libraries, and the run-time services of running user functions.
#include <cstdarg>

#include "function_call.h"
#include "host_link.h"
#include "registration.h"
#include "services.h"
#include "wrappers.h"

#define TSRYDLL_EXPORT extern "C" __attribute__((visibility("default")))

using namespace tsrydll;

TSRYDLL_EXPORT void xfn_version(float* answer, float host) {
  set_host_version(host);
  if (answer) *answer = host;
}

TSRYDLL_EXPORT void LoadFunctionPackProlog(void* adapter, void* user_library,
                                           const TsHostCallbackTable* host, int32_t* ok) {
  const int32_t answer = prolog(adapter, user_library, host);
  if (ok) *ok = answer;
}

TSRYDLL_EXPORT void CommitFunctionPack(void* module, int32_t origin, int32_t* accepted) {
  const int32_t answer = commit(module, origin, false);
  if (accepted) *accepted = answer;
}

TSRYDLL_EXPORT void LoadFunctionPack(void* module, int32_t origin, int32_t* accepted) {
  const int32_t answer = commit(module, origin, true);
  if (accepted) *accepted = answer;
}

namespace {

void write_outputs(const Outputs& o, const HostFunctionDescriptor** descriptors, int32_t* count,
                   const char* const** messages, int32_t* message_total) {
  if (descriptors) *descriptors = o.descriptors;
  if (count) *count = o.count;
  if (messages) *messages = o.messages;
  if (message_total) *message_total = o.message_total;
}

}  // namespace

TSRYDLL_EXPORT void LoadFunctionPackEpilog(const HostFunctionDescriptor** descriptors,
                                           int32_t* count, const char* const** messages,
                                           int32_t* message_total, const int32_t** extra,
                                           void** translation, int32_t* ok) {
  const Outputs o = epilog();
  write_outputs(o, descriptors, count, messages, message_total);
  if (extra) *extra = o.extra;
  if (translation) *translation = nullptr;
  if (ok) *ok = o.ok;
}

TSRYDLL_EXPORT void* InitDLL(const void** descriptors, int32_t* count,
                             const TsHostCallbackTable* host, const char* const** messages,
                             int32_t* message_total, void* module) {
  const Outputs o = init_dll(module, host);
  if (descriptors) *descriptors = o.descriptors;
  if (count) *count = o.count;
  if (messages) *messages = o.messages;
  if (message_total) *message_total = o.message_total;
  return nullptr;
}

TSRYDLL_EXPORT void GetParameters(int32_t index, const char** out) {
  const AdapterFunctionRecord* f = function_record(index);
  if (out) *out = f ? f->parameters : nullptr;
}

TSRYDLL_EXPORT void GetDescription(int32_t index, const char** out) {
  const AdapterFunctionRecord* f = function_record(index);
  if (out) *out = f ? f->description : nullptr;
}

TSRYDLL_EXPORT void GetTranslationTable(void** out) {
  if (out) *out = nullptr;
}

TSRYDLL_EXPORT void ExecuteXFN(TsHostWord frame, TsHostWord location, int32_t index, void*) {
  execute_function(frame, location, index);
}

// ---- LoadDLL protocol -----------------------------------------------------------------------

TSRYDLL_EXPORT int32_t CreateTSRYFunctionPack(void* module, float version) {
  return create_function_pack(module, version);
}

TSRYDLL_EXPORT int32_t CreateTSRYErrorMessageTable(void* module, int32_t count,
                                                   const char* const* texts) {
  return create_error_message_table(module, count, texts);
}

TSRYDLL_EXPORT void* CreateTSRYFunctionEx(void*, const char* name, int32_t kind,
                                          const char* parameters, const char* description,
                                          UserFunctionPointer fn, int32_t result_type,
                                          int32_t arg_count, const int32_t* arg_types,
                                          int32_t pass_tol, int32_t pass_origin) {
  return create_function(name, name, kind, parameters, description, fn, result_type, arg_count,
                         arg_types, pass_tol, pass_origin, "", 0, 0);
}

TSRYDLL_EXPORT void* CreateTSRYFunctionWithForeignNameEx(
    void*, const char* name, const char* foreign_name, int32_t kind, int32_t,
    const char* parameters, const char* description, UserFunctionPointer fn, int32_t result_type,
    int32_t arg_count, const int32_t* arg_types, int32_t pass_tol, int32_t pass_origin) {
  return create_function(name, foreign_name, kind, parameters, description, fn, result_type,
                         arg_count, arg_types, pass_tol, pass_origin, "", 0, 0);
}

TSRYDLL_EXPORT void* CreateTSRYUserFuncEx(void*, const char* name, const char* foreign_name,
                                          int32_t kind, int32_t, const char* parameters,
                                          const char* description, UserFunctionPointer fn,
                                          int32_t result_type, int32_t arg_count,
                                          const int32_t* arg_types, int32_t pass_tol,
                                          int32_t pass_origin, int32_t message_base) {
  return create_function(name, foreign_name, kind, parameters, description, fn, result_type,
                         arg_count, arg_types, pass_tol, pass_origin, "", 0, message_base);
}

TSRYDLL_EXPORT int32_t CreateTSRYArgumentFunctionEx(void*, void* function, int32_t index,
                                                    int32_t result_type, int32_t arg_count,
                                                    const int32_t* arg_types) {
  return create_argument_function(function, index, result_type, arg_count, arg_types);
}

// ---- run-time services ------------------------------------------------------------------------

TSRYDLL_EXPORT int32_t IsUserInterrupted() { return service_is_user_interrupted(); }

TSRYDLL_EXPORT void* TessaryAllocate(uint32_t size) { return service_allocate(size); }

TSRYDLL_EXPORT void TessaryFree(void* block) { service_free(block); }

TSRYDLL_EXPORT void* TessaryEvaluate(void* function, ...) {
  va_list ap;
  va_start(ap, function);
  bool ok = false;
  void* result = evaluate_argument_function(function, nullptr, false, &ap, &ok);
  va_end(ap);
  return ok ? result : nullptr;
}

TSRYDLL_EXPORT int32_t TessaryEvaluatePrealloc(void* function, void* result, ...) {
  va_list ap;
  va_start(ap, result);
  bool ok = false;
  evaluate_argument_function(function, result, true, &ap, &ok);
  va_end(ap);
  return ok ? 1 : 0;
}
