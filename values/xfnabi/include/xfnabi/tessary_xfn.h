/* The binary interface between the engine's loader pack, the protocol library, the interface
 * library and user function libraries (LP64 Linux, C).
 *
 * Field order follows the published records; pointers are native width, counts, codes and
 * status words are 32-bit. Every function here uses the platform's C calling convention.
 * User libraries include this header only; see the sample library for a complete example. */
#ifndef TESSARY_XFN_H
#define TESSARY_XFN_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Host callback table (the loader pack's services to old-style libraries) --------- */

/* Opaque words the host hands to ExecuteXFN and expects back in the error slots. */
typedef intptr_t TsHostWord;

/* A function value on the host stack: the stack entry's handle, its argument count, 0. */
typedef struct TsFunctionRef {
  void* handle;
  int32_t arity;
  int32_t reserved;
} TsFunctionRef;

/* Type codes answered by slot 0. */
enum {
  TS_HOST_REAL = 1,
  TS_HOST_IMAGINARY = 2,
  TS_HOST_COMPLEX = 3,
  TS_HOST_ARRAY = 4, /* added to 1, 2 or 3 for matrices */
  TS_HOST_RANGE = 0x100,
  TS_HOST_FUNCTION = 0x200,
  TS_HOST_NONNUMERIC = 0x400,
  TS_HOST_STRING = 0x1000,
  TS_HOST_COPY = 0x2000
};

/* Stack positions count from the top (1); a position outside the stack means the top. */
typedef struct TsHostCallbackTable {
  int32_t (*type_of)(int32_t position);                                          /* 0 */
  void (*push_real)(double re);                                                  /* 1 */
  void (*push_function)(const TsFunctionRef* ref);                               /* 2 */
  void (*function_ref)(int32_t position, TsFunctionRef* ref);                    /* 3 */
  int32_t (*evaluate)(int32_t unused);                                           /* 4 */
  void (*push_imaginary)(double im);                                             /* 5 */
  void (*push_copy)(int32_t position);                                           /* 6 */
  void (*pop_or_push_zeros)(int32_t n);                                          /* 7 */
  void (*push_complex)(double re, double im);                                    /* 8 */
  double (*real_part)(int32_t position);                                         /* 9 */
  double (*imaginary_part)(int32_t position);                                    /* 10 */
  void* (*allocate)(uint32_t bytes);                                             /* 11 */
  void (*release)(void* block, TsHostWord unused);                               /* 12 */
  int32_t (*push_error)(TsHostWord frame, TsHostWord location, int32_t index,
                        void* module);                                           /* 13 */
  int32_t (*push_error_negative)(TsHostWord frame, TsHostWord location, int32_t index,
                                 void* module);                                  /* 14 */
  int32_t (*slot15)(TsHostWord);                                                 /* 15 */
  int32_t (*rows)(int32_t position);                                             /* 16 */
  int32_t (*cols)(int32_t position);                                             /* 17 */
  double* (*real_plane)(int32_t position);                                       /* 18 */
  double* (*imaginary_plane)(int32_t position);                                  /* 19 */
  void (*replace_top_by_matrix)(int32_t kind, double* re, double* im, uint32_t alloc_size,
                                int32_t rows, int32_t cols);                     /* 20 */
  uint32_t (*alloc_size)(int32_t position);                                      /* 21 */
  int32_t (*slot22)(TsHostWord);                                                 /* 22 */
  void (*slot23)(TsHostWord, TsHostWord);                                        /* 23 */
  int32_t (*slot24)(TsHostWord);                                                 /* 24 */
  int32_t (*slot25)(TsHostWord);                                                 /* 25 */
  void (*slot26)(TsHostWord);                                                    /* 26 */
  void (*slot27)(TsHostWord);                                                    /* 27 */
  int32_t (*slot28)(TsHostWord);                                                 /* 28 */
  void (*slot29)(TsHostWord, TsHostWord);                                        /* 29 */
  void (*slot30)(TsHostWord, TsHostWord);                                        /* 30 */
  void (*slot31)(void);                                                          /* 31 */
  TsHostWord (*argument_location)(TsHostWord, TsHostWord, TsHostWord);           /* 32 */
  double (*uniform_random)(void);                                                /* 33 */
  int32_t (*complex_fft)(TsHostWord location, TsHostWord frame, int32_t flag1,
                         int32_t flag2);                                         /* 34 */
  int32_t (*slot35)(TsHostWord, TsHostWord, TsHostWord, TsHostWord);             /* 35 */
  void (*slot36)(void);                                                          /* 36 */
  int32_t (*interrupted)(int32_t may_interrupt);                                 /* 37 */
  void (*slot38)(void);                                                          /* 38 */
  int32_t (*slot39)(void);                                                       /* 39 */
  double (*tolerance)(TsHostWord frame, TsHostWord location);                    /* 40 */
  TsHostWord (*value_handle)(int32_t position);                                  /* 41 */
  /* File name (file argument, size > 0) or the text's address (size 0) of the string at a
   * position; 0 when the name does not fit the destination's size. */
  int32_t (*file_name)(void* destination, TsHostWord position, uint32_t size);   /* 42 */
  int32_t (*option)(TsHostWord frame, TsHostWord location, int32_t option,
                    double* value);                                              /* 43 */
  void (*slot44)(TsHostWord, TsHostWord);                                        /* 44 */
  void (*slot45)(TsHostWord, TsHostWord);                                        /* 45 */
  int32_t (*slot46)(TsHostWord, TsHostWord);                                     /* 46 */
  void* (*allocator)(void);                                                      /* 47 */
  void (*push_string)(const char* text);                                         /* 48 */
} TsHostCallbackTable;

/* Host argument check codes. */
enum {
  TS_CHECK_ANY = 0, TS_CHECK_SCALAR = 1, TS_CHECK_INTEGER = 2, TS_CHECK_REAL = 3,
  TS_CHECK_NONZERO_REAL = 4, TS_CHECK_NONZERO_SCALAR = 5, TS_CHECK_VECTOR = 6,
  TS_CHECK_REAL_VECTOR = 7, TS_CHECK_INCREASING = 8, TS_CHECK_ARRAY = 9,
  TS_CHECK_FUNCTION = 10, TS_CHECK_IN_FILE = 11, TS_CHECK_OUT_FILE = 12,
  TS_CHECK_STRING = 13, TS_CHECK_ANY2 = 14, TS_CHECK_POSITIVE = 15
};

/* One function as delivered to the loader (InitDLL with xfn_version, and the protocol library). */
typedef struct HostFunctionDescriptor {
  const char* name;
  int32_t kind;
  uint8_t pass_tol;
  uint8_t pass_origin;
  uint8_t arg_count;
  uint8_t checks[10];
  uint8_t padding[7];
} HostFunctionDescriptor;

/* The short form delivered by InitDLL of libraries without xfn_version. */
typedef struct InitDllFunctionRecord {
  const char* name;
  int32_t word;
  uint8_t arg_count;
  uint8_t checks[10];
  uint8_t padding[1];
} InitDllFunctionRecord;

/* Exports of an old-style library. */
typedef void (*TsXfnVersionFn)(float* answer, float host);
typedef void (*TsInitDllFn)(const void** descriptors, int32_t* count,
                            const TsHostCallbackTable* host, const char* const** errors,
                            int32_t* error_count, void* module);
typedef void (*TsGetTranslationTableFn)(void** out);
typedef void (*TsExecuteXfnFn)(TsHostWord frame, TsHostWord location, int32_t index,
                               void* unused);

/* Exports of the protocol library used by the loader. */
typedef void (*TsLoadFunctionPackPrologFn)(void* adapter, void* user_library,
                                           const TsHostCallbackTable* host, int32_t* ok);
typedef void (*TsCommitFunctionPackFn)(void* module, int32_t origin, int32_t* accepted);
typedef void (*TsLoadFunctionPackEpilogFn)(const HostFunctionDescriptor** descriptors,
                                           int32_t* count, const char* const** errors,
                                           int32_t* error_count, const int32_t** extra,
                                           void** translation, int32_t* ok);

/* ---- User functions (record and LoadDLL protocols) -------------------------------------- */

enum UserTypeCode {
  USER_ANY = 0, USER_COMPLEX_SCALAR = 1, USER_COMPLEX_ARRAY = 2, USER_COMPLEX_VECTOR = 3,
  USER_REAL_SCALAR = 4, USER_REAL_MATRIX = 5, USER_REAL_VECTOR = 6, USER_INTEGER = 7,
  USER_STRING = 8, USER_IN_FILE = 13, USER_OUT_FILE = 14, USER_FUNCTION = 15
};

typedef struct UserComplexScalar {
  double real;
  double imag;
} UserComplexScalar;

/* Column tables: element (r, c) is real[c][r]. Arrays made by TessaryArrayAllocate keep every
 * column in one block that column 0 points to. */
typedef struct UserComplexArray {
  uint32_t rows;
  uint32_t cols;
  double** real;
  double** imag;
} UserComplexArray;

typedef struct UserComplexVector {
  uint32_t length;
  double* real;
  double* imag;
} UserComplexVector;

typedef struct UserRealMatrix {
  uint32_t rows;
  uint32_t cols;
  double** columns;
} UserRealMatrix;

typedef struct UserRealVector {
  uint32_t length;
  double* elements;
} UserRealVector;

typedef struct UserString {
  const char* text;
} UserString;

/* The record an untyped (code 0) argument or result arrives as: the kind chosen (1 to 6) and
 * the record of that kind. */
typedef struct UserAnyValue {
  int32_t kind;
  int32_t reserved;
  union {
    UserComplexScalar complex_scalar;
    UserComplexArray complex_array;
    UserComplexVector complex_vector;
    double real_scalar;
    UserRealMatrix real_matrix;
    UserRealVector real_vector;
  } value;
} UserAnyValue;

/* A user function: status = function(result, argument 1, ..., argument n [, TOL] [, ORIGIN]).
 * Status 0 is success; else (argument number << 16) | error number (1 = first text). */
typedef void (*UserFunctionPointer)(void);

typedef struct UserFunctionRecord {
  const char* name;
  const char* parameters;
  const char* description;
  UserFunctionPointer function;
  int32_t result_type;
  uint32_t arg_count;
  int32_t arg_types[10];
} UserFunctionRecord;

#define TS_USER_STATUS(argument, error) ((int32_t)(((uint32_t)(argument) << 16) | (uint32_t)(error)))

/* ---- The protocol library's registration table --------------------------------------- */

typedef struct UserHostTable {
  int32_t (*create_function_pack)(void* module, float version);                       /* 0 */
  int32_t (*create_error_message_table)(void* module, int32_t count,
                                        const char* const* texts);                   /* 1 */
  void* (*create_function)(void* module, const char* name, int32_t kind,
                           const char* parameters, const char* description,
                           UserFunctionPointer fn, int32_t result_type, int32_t arg_count,
                           const int32_t* arg_types, int32_t pass_tol,
                           int32_t pass_origin);                                      /* 2 */
  void* (*create_function_full)(void* module, const char* name, const char* foreign_name,
                                int32_t kind, int32_t reserved, const char* parameters,
                                const char* description, UserFunctionPointer fn,
                                int32_t result_type, int32_t arg_count,
                                const int32_t* arg_types, int32_t pass_tol,
                                int32_t pass_origin, const char* folder,
                                int32_t reserved_word, int32_t extra);               /* 3 */
  void* (*create_user_function)(void* module, const char* name, const char* foreign_name,
                                int32_t kind, int32_t reserved, const char* parameters,
                                const char* description, UserFunctionPointer fn,
                                int32_t result_type, int32_t arg_count,
                                const int32_t* arg_types, int32_t pass_tol,
                                int32_t pass_origin, int32_t message_base);          /* 4 */
  int32_t (*create_argument_function)(void* module, void* function, int32_t index,
                                      int32_t result_type, int32_t arg_count,
                                      const int32_t* arg_types);                     /* 5 */
  int32_t (*is_user_interrupted)(void);                                               /* 6 */
  void* (*allocate)(uint32_t size);                                                   /* 7 */
  void (*release)(void* block);                                                       /* 8 */
  int32_t (*evaluate_prealloc)(void* function, void* result, ...);                    /* 9 */
  void* (*evaluate)(void* function, ...);                                             /* 10 */
  int32_t (*inverse_fft)(const void* input, void* output, int32_t input_type);        /* 11 */
  int32_t (*forward_fft)(const void* input, void* output, int32_t input_type);        /* 12 */
  double (*uniform_random)(void);                                                     /* 13 */
  int32_t (*slot14)(UserComplexArray* array, double* out);                            /* 14 */
  int32_t (*slot15)(const double* scalar, UserComplexArray* out);                     /* 15 */
  int32_t (*slot16)(TsHostWord, TsHostWord);                                          /* 16 */
  int32_t (*slot17)(TsHostWord frame, TsHostWord location);                           /* 17 */
  int32_t (*slot18)(TsHostWord frame, TsHostWord location);                           /* 18 */
} UserHostTable;

/* A LoadDLL-protocol library exports this; nonzero accepts the library. */
typedef int32_t (*TsLoadDllFn)(void* module, const UserHostTable* table);

/* The module identity a user library passes to the registration calls: any address inside
 * the library itself. */
extern void* __dso_handle;
#define TS_THIS_MODULE ((void*)&__dso_handle)

/* ---- The interface library (linked by record-protocol user libraries) -------------------- */

int32_t CreateUserErrorMessageTable(void* module, int32_t count, const char* const* texts);
void* CreateUserFunction(void* module, const UserFunctionRecord* record);
int32_t CreateUserArgumentFunctionEx(void* module, void* function, int32_t index,
                                     int32_t result_type, int32_t arg_count,
                                     const int32_t* arg_types);
void* TessaryAllocate(uint32_t size);
void TessaryFree(void* block);
int32_t isUserInterrupted(void);
int32_t TessaryArrayAllocate(UserComplexArray* array, uint32_t rows, uint32_t cols,
                             int32_t want_real, int32_t want_imag);
void TessaryArrayFree(UserComplexArray* array);

/* Evaluation of a function-typed argument: exports of the protocol library, which a user
 * library that calls them links as well. */
void* TessaryEvaluate(void* function, ...);
int32_t TessaryEvaluatePrealloc(void* function, void* result, ...);

#ifdef __cplusplus
}
#endif

/* Layout checks: the records are part of the interface. */
#ifdef __cplusplus
#define TS_XFN_ASSERT(c, m) static_assert(c, m)
#else
#define TS_XFN_ASSERT(c, m) _Static_assert(c, m)
#endif
TS_XFN_ASSERT(sizeof(void*) == 8, "LP64 only");
TS_XFN_ASSERT(sizeof(TsHostCallbackTable) == 49 * sizeof(void*), "49 host slots");
TS_XFN_ASSERT(sizeof(UserHostTable) == 19 * sizeof(void*), "19 user host slots");
TS_XFN_ASSERT(sizeof(TsFunctionRef) == 16, "function reference");
TS_XFN_ASSERT(sizeof(HostFunctionDescriptor) == 32, "host descriptor");
TS_XFN_ASSERT(offsetof(HostFunctionDescriptor, kind) == 8, "descriptor kind");
TS_XFN_ASSERT(offsetof(HostFunctionDescriptor, pass_tol) == 12, "descriptor TOL flag");
TS_XFN_ASSERT(offsetof(HostFunctionDescriptor, arg_count) == 14, "descriptor count");
TS_XFN_ASSERT(offsetof(HostFunctionDescriptor, checks) == 15, "descriptor codes");
TS_XFN_ASSERT(sizeof(InitDllFunctionRecord) == 24, "short descriptor");
TS_XFN_ASSERT(offsetof(InitDllFunctionRecord, arg_count) == 12, "short descriptor count");
TS_XFN_ASSERT(offsetof(InitDllFunctionRecord, checks) == 13, "short descriptor codes");
TS_XFN_ASSERT(sizeof(UserFunctionRecord) == 80, "function record");
TS_XFN_ASSERT(offsetof(UserFunctionRecord, result_type) == 32, "record result type");
TS_XFN_ASSERT(offsetof(UserFunctionRecord, arg_types) == 40, "record argument types");
TS_XFN_ASSERT(sizeof(UserComplexScalar) == 16, "complex scalar");
TS_XFN_ASSERT(sizeof(UserComplexArray) == 24, "complex array");
TS_XFN_ASSERT(offsetof(UserComplexArray, real) == 8, "complex array tables");
TS_XFN_ASSERT(sizeof(UserComplexVector) == 24, "complex vector");
TS_XFN_ASSERT(sizeof(UserRealMatrix) == 16, "real matrix");
TS_XFN_ASSERT(sizeof(UserRealVector) == 16, "real vector");
TS_XFN_ASSERT(sizeof(UserString) == 8, "string");
TS_XFN_ASSERT(sizeof(UserAnyValue) == 32, "tagged value");
TS_XFN_ASSERT(offsetof(UserAnyValue, value) == 8, "tagged value record");
#undef TS_XFN_ASSERT

#endif /* TESSARY_XFN_H */
