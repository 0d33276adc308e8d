// Registered functions, their library groups and the registrar that drives both loading
// sequences (the loader's adapter sequence and the self-loading InitDLL).
#pragma once

#include <cstdint>

#include "wrappers.h"
#include "xfnabi/tessary_xfn.h"

namespace tsrydll {

struct AdapterFunctionRecord {
  uint8_t arg_count = 0;
  const int32_t* arg_types = nullptr;  // the registering caller's array
  int32_t result_type = 0;
  const char* parameters = nullptr;
  const char* description = nullptr;
  UserFunctionPointer function = nullptr;
  int32_t message_base = 0;
  const int32_t* message_count = nullptr;  // of the function's group
  const char* folder = "";
  ArgumentSignature argument_functions[10];
  bool has_argument_function[10] = {};
  const char* name = nullptr;
  const char* foreign_name = nullptr;
  int32_t kind = 0;
  uint8_t pass_tol = 0;
  uint8_t pass_origin = 0;
  int32_t extra = 0;
};

// The record of a function by its index in descriptor order; null outside.
const AdapterFunctionRecord* function_record(int32_t index);
int32_t function_total();

// The host version announced through xfn_version.
float host_version();
void set_host_version(float v);
// True when a library declaring `version` may run under the host's version.
bool version_compatible(float host, float version);

// The 23 built-in texts (indices 0 to 22; 21 and 22 have none).
const char* const* builtin_texts();

// Registration calls (the LoadDLL exports and the UserHostTable slots 0 to 5).
int32_t create_function_pack(void* module, float version);
int32_t create_error_message_table(void* module, int32_t count, const char* const* texts);
void* create_function(const char* name, const char* foreign_name, int32_t kind,
                      const char* parameters, const char* description, UserFunctionPointer fn,
                      int32_t result_type, int32_t arg_count, const int32_t* arg_types,
                      int32_t pass_tol, int32_t pass_origin, const char* folder, int32_t extra,
                      int32_t library_base);
int32_t create_argument_function(void* function, int32_t index, int32_t result_type,
                                 int32_t arg_count, const int32_t* arg_types);

const UserHostTable* user_host_table();

// The loader's sequence.
int32_t prolog(void* adapter, void* user_library, const TsHostCallbackTable* table);
int32_t commit(void* module, int32_t origin, bool load_user_pack);
struct Outputs {
  const HostFunctionDescriptor* descriptors = nullptr;
  int32_t count = 0;
  const char* const* messages = nullptr;
  int32_t message_total = 0;
  const int32_t* extra = nullptr;
  int32_t ok = 0;
};
Outputs epilog();
Outputs init_dll(void* adapter, const TsHostCallbackTable* table);

// Forgets every registration (tests).
void reset_registration();

}  // namespace tsrydll
