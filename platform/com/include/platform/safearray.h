// SAFEARRAY: a typed array of one or more dimensions with bounds, as Windows lays it out.
// Bounds are stored in rgsabound in reverse order of the dimensions (rgsabound[0] is the
// last dimension); indices are given first dimension first, and the first dimension varies
// fastest in memory. Dimension numbers in calls start at 1.
#pragma once

#include <cstdint>

#include "platform/com_types.h"
#include "platform/hresult.h"

struct SAFEARRAYBOUND {
  uint32_t cElements;
  int32_t lLbound;
};

struct SAFEARRAY {
  uint16_t cDims;
  uint16_t fFeatures;
  uint32_t cbElements;
  uint32_t cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];  // cDims entries
};

inline constexpr uint16_t FADF_AUTO = 0x0001;
inline constexpr uint16_t FADF_STATIC = 0x0002;
inline constexpr uint16_t FADF_EMBEDDED = 0x0004;
inline constexpr uint16_t FADF_FIXEDSIZE = 0x0010;
inline constexpr uint16_t FADF_RECORD = 0x0020;
inline constexpr uint16_t FADF_HAVEIID = 0x0040;
inline constexpr uint16_t FADF_HAVEVARTYPE = 0x0080;
inline constexpr uint16_t FADF_BSTR = 0x0100;
inline constexpr uint16_t FADF_UNKNOWN = 0x0200;
inline constexpr uint16_t FADF_DISPATCH = 0x0400;
inline constexpr uint16_t FADF_VARIANT = 0x0800;

// A zero-filled array; null for an unsupported type, no dimensions or a size that overflows.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, uint32_t dims, const SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, int32_t lower_bound, uint32_t count);
// Frees the array and what its elements own (BSTR, VARIANT, interfaces).
// DISP_E_ARRAYISLOCKED while locked.
HRESULT SafeArrayDestroy(SAFEARRAY* array);
HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);

uint32_t SafeArrayGetDim(SAFEARRAY* array);
uint32_t SafeArrayGetElemsize(SAFEARRAY* array);
// DISP_E_BADINDEX for a dimension outside 1..cDims.
HRESULT SafeArrayGetLBound(SAFEARRAY* array, uint32_t dim, int32_t* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* array, uint32_t dim, int32_t* bound);
HRESULT SafeArrayGetVartype(SAFEARRAY* array, VARTYPE* vt);

// Element access by indices (cDims of them). GetElement copies out (a new BSTR, a VARIANT
// copy, an AddRef'd interface); PutElement copies in: for BSTR and interface arrays `value`
// is the BSTR or interface pointer itself, otherwise it points at the value.
// DISP_E_BADINDEX for an index out of bounds.
HRESULT SafeArrayGetElement(SAFEARRAY* array, const int32_t* indices, void* value);
HRESULT SafeArrayPutElement(SAFEARRAY* array, const int32_t* indices, const void* value);
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* array, const int32_t* indices, void** element);

HRESULT SafeArrayLock(SAFEARRAY* array);
HRESULT SafeArrayUnlock(SAFEARRAY* array);  // E_UNEXPECTED when not locked
// Locks the array and hands out its data.
HRESULT SafeArrayAccessData(SAFEARRAY* array, void** data);
HRESULT SafeArrayUnaccessData(SAFEARRAY* array);
