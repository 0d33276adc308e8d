/* Compiled as C: the header's static assertions hold for C compilers too, and the offsets
 * seen from C are reported to the C++ layout test. */
#include <stddef.h>

#include "xfnabi/tessary_xfn.h"

size_t xfnabi_c_offsets[] = {
    sizeof(TsHostCallbackTable),
    sizeof(UserHostTable),
    sizeof(HostFunctionDescriptor),
    offsetof(HostFunctionDescriptor, checks),
    sizeof(InitDllFunctionRecord),
    offsetof(InitDllFunctionRecord, checks),
    sizeof(UserFunctionRecord),
    offsetof(UserFunctionRecord, arg_types),
    sizeof(UserComplexArray),
    sizeof(UserAnyValue),
    offsetof(TsHostCallbackTable, push_string),
    offsetof(UserHostTable, slot18),
};
size_t xfnabi_c_offset_count = sizeof xfnabi_c_offsets / sizeof xfnabi_c_offsets[0];
