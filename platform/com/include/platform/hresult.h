// HRESULT and the standard codes at their Windows values.
#pragma once

#include <cstdint>
#include <string>

using HRESULT = int32_t;
using SCODE = int32_t;

// name, value: one list for the constants and for ts::hresult_name.
#define TS_HRESULT_CODES(X)                \
  X(S_OK, 0x00000000)                      \
  X(S_FALSE, 0x00000001)                   \
  X(E_NOTIMPL, 0x80004001)                 \
  X(E_NOINTERFACE, 0x80004002)             \
  X(E_POINTER, 0x80004003)                 \
  X(E_ABORT, 0x80004004)                   \
  X(E_FAIL, 0x80004005)                    \
  X(E_UNEXPECTED, 0x8000FFFF)              \
  X(E_PENDING, 0x8000000A)                 \
  X(E_BOUNDS, 0x8000000B)                  \
  X(E_ACCESSDENIED, 0x80070005)            \
  X(E_HANDLE, 0x80070006)                  \
  X(E_OUTOFMEMORY, 0x8007000E)             \
  X(E_INVALIDARG, 0x80070057)              \
  X(CLASS_E_NOAGGREGATION, 0x80040110)     \
  X(CLASS_E_CLASSNOTAVAILABLE, 0x80040111) \
  X(CLASS_E_NOTLICENSED, 0x80040112)       \
  X(REGDB_E_READREGDB, 0x80040150)         \
  X(REGDB_E_WRITEREGDB, 0x80040151)        \
  X(REGDB_E_KEYMISSING, 0x80040152)        \
  X(REGDB_E_INVALIDVALUE, 0x80040153)      \
  X(REGDB_E_CLASSNOTREG, 0x80040154)       \
  X(REGDB_E_IIDNOTREG, 0x80040155)         \
  X(CO_E_NOTINITIALIZED, 0x800401F0)       \
  X(CO_E_CLASSSTRING, 0x800401F3)          \
  X(CO_E_IIDSTRING, 0x800401F4)            \
  X(CO_E_DLLNOTFOUND, 0x800401F8)          \
  X(CO_E_ERRORINDLL, 0x800401F9)           \
  X(DISP_E_UNKNOWNINTERFACE, 0x80020001)   \
  X(DISP_E_MEMBERNOTFOUND, 0x80020003)     \
  X(DISP_E_PARAMNOTFOUND, 0x80020004)      \
  X(DISP_E_TYPEMISMATCH, 0x80020005)       \
  X(DISP_E_UNKNOWNNAME, 0x80020006)        \
  X(DISP_E_NONAMEDARGS, 0x80020007)        \
  X(DISP_E_BADVARTYPE, 0x80020008)         \
  X(DISP_E_EXCEPTION, 0x80020009)          \
  X(DISP_E_OVERFLOW, 0x8002000A)           \
  X(DISP_E_BADINDEX, 0x8002000B)           \
  X(DISP_E_UNKNOWNLCID, 0x8002000C)        \
  X(DISP_E_ARRAYISLOCKED, 0x8002000D)      \
  X(DISP_E_BADPARAMCOUNT, 0x8002000E)      \
  X(DISP_E_PARAMNOTOPTIONAL, 0x8002000F)   \
  X(DISP_E_NOTACOLLECTION, 0x80020011)     \
  X(DISP_E_DIVBYZERO, 0x80020012)          \
  X(CONNECT_E_NOCONNECTION, 0x80040200)    \
  X(CONNECT_E_ADVISELIMIT, 0x80040201)     \
  X(CONNECT_E_CANNOTCONNECT, 0x80040202)   \
  X(CONNECT_E_OVERRIDDEN, 0x80040203)      \
  X(SELFREG_E_TYPELIB, 0x80040200)         \
  X(SELFREG_E_CLASS, 0x80040201)           \
  X(STG_E_INVALIDFUNCTION, 0x80030001)     \
  X(STG_E_FILENOTFOUND, 0x80030002)        \
  X(STG_E_ACCESSDENIED, 0x80030005)        \
  X(STG_E_INSUFFICIENTMEMORY, 0x80030008)  \
  X(STG_E_INVALIDPOINTER, 0x80030009)      \
  X(STG_E_WRITEFAULT, 0x8003001D)          \
  X(STG_E_READFAULT, 0x8003001E)           \
  X(STG_E_INVALIDPARAMETER, 0x80030057)    \
  X(STG_E_MEDIUMFULL, 0x80030070)          \
  X(STG_E_CANTSAVE, 0x80030103)            \
  X(TYPE_E_ELEMENTNOTFOUND, 0x8002802B)    \
  X(STG_E_INVALIDFLAG, 0x800300FF)

#define TS_HRESULT_DEFINE(name, value) \
  inline constexpr HRESULT name = static_cast<HRESULT>(static_cast<uint32_t>(value));
TS_HRESULT_CODES(TS_HRESULT_DEFINE)
#undef TS_HRESULT_DEFINE

inline constexpr HRESULT NOERROR = S_OK;

inline constexpr uint32_t SEVERITY_SUCCESS = 0;
inline constexpr uint32_t SEVERITY_ERROR = 1;
inline constexpr uint32_t FACILITY_NULL = 0;
inline constexpr uint32_t FACILITY_RPC = 1;
inline constexpr uint32_t FACILITY_DISPATCH = 2;
inline constexpr uint32_t FACILITY_STORAGE = 3;
inline constexpr uint32_t FACILITY_ITF = 4;
inline constexpr uint32_t FACILITY_WIN32 = 7;

constexpr bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
constexpr bool FAILED(HRESULT hr) { return hr < 0; }

constexpr HRESULT MAKE_HRESULT(uint32_t severity, uint32_t facility, uint32_t code) {
  return static_cast<HRESULT>((severity << 31) | ((facility & 0x1FFF) << 16) | (code & 0xFFFF));
}
constexpr HRESULT HRESULT_FROM_WIN32(int32_t error) {
  return error <= 0 ? static_cast<HRESULT>(error)
                    : MAKE_HRESULT(SEVERITY_ERROR, FACILITY_WIN32, static_cast<uint32_t>(error));
}
constexpr uint32_t HRESULT_CODE(HRESULT hr) { return static_cast<uint32_t>(hr) & 0xFFFF; }
constexpr uint32_t HRESULT_FACILITY(HRESULT hr) {
  return (static_cast<uint32_t>(hr) >> 16) & 0x1FFF;
}
constexpr uint32_t HRESULT_SEVERITY(HRESULT hr) { return static_cast<uint32_t>(hr) >> 31; }

namespace ts {

// The symbolic name of a standard code ("E_NOINTERFACE"), or null when it has none.
const char* hresult_name(HRESULT hr);

// "E_NOINTERFACE (0x80004002)", or "0x8004A001" for a code without a name.
std::string hresult_text(HRESULT hr);

}  // namespace ts
