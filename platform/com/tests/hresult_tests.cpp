#include <gtest/gtest.h>

#include "platform/hresult.h"
#include "platform/out_value.h"

namespace {

TEST(Hresult, StandardValues) {
  const struct {
    HRESULT code;
    uint32_t value;
  } cases[] = {
      {S_OK, 0},
      {S_FALSE, 1},
      {E_NOTIMPL, 0x80004001},
      {E_NOINTERFACE, 0x80004002},
      {E_POINTER, 0x80004003},
      {E_ABORT, 0x80004004},
      {E_FAIL, 0x80004005},
      {E_UNEXPECTED, 0x8000FFFF},
      {E_ACCESSDENIED, 0x80070005},
      {E_HANDLE, 0x80070006},
      {E_OUTOFMEMORY, 0x8007000E},
      {E_INVALIDARG, 0x80070057},
      {E_PENDING, 0x8000000A},
      {CLASS_E_NOAGGREGATION, 0x80040110},
      {CLASS_E_CLASSNOTAVAILABLE, 0x80040111},
      {REGDB_E_CLASSNOTREG, 0x80040154},
      {CO_E_CLASSSTRING, 0x800401F3},
      {CO_E_DLLNOTFOUND, 0x800401F8},
      {CO_E_ERRORINDLL, 0x800401F9},
      {DISP_E_UNKNOWNINTERFACE, 0x80020001},
      {DISP_E_MEMBERNOTFOUND, 0x80020003},
      {DISP_E_PARAMNOTFOUND, 0x80020004},
      {DISP_E_TYPEMISMATCH, 0x80020005},
      {DISP_E_UNKNOWNNAME, 0x80020006},
      {DISP_E_NONAMEDARGS, 0x80020007},
      {DISP_E_BADVARTYPE, 0x80020008},
      {DISP_E_EXCEPTION, 0x80020009},
      {DISP_E_OVERFLOW, 0x8002000A},
      {DISP_E_BADINDEX, 0x8002000B},
      {DISP_E_ARRAYISLOCKED, 0x8002000D},
      {DISP_E_BADPARAMCOUNT, 0x8002000E},
      {CONNECT_E_NOCONNECTION, 0x80040200},
      {CONNECT_E_ADVISELIMIT, 0x80040201},
      {CONNECT_E_CANNOTCONNECT, 0x80040202},
      {SELFREG_E_CLASS, 0x80040201},
      {STG_E_INVALIDFUNCTION, 0x80030001},
      {STG_E_ACCESSDENIED, 0x80030005},
      {STG_E_INVALIDPOINTER, 0x80030009},
      {STG_E_WRITEFAULT, 0x8003001D},
      {STG_E_READFAULT, 0x8003001E},
      {STG_E_MEDIUMFULL, 0x80030070},
  };
  for (const auto& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(c.code), c.value) << ts::hresult_text(c.code);
}

TEST(Hresult, MacrosAndHelpers) {
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_FALSE(FAILED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_EQ(HRESULT_FROM_WIN32(5), E_ACCESSDENIED);
  EXPECT_EQ(HRESULT_FROM_WIN32(87), E_INVALIDARG);
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
  EXPECT_EQ(MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(HRESULT_CODE(E_INVALIDARG), 87u);
  EXPECT_EQ(HRESULT_FACILITY(E_INVALIDARG), FACILITY_WIN32);
  EXPECT_EQ(ts::hresult_text(E_NOINTERFACE), "E_NOINTERFACE (0x80004002)");
  EXPECT_EQ(ts::hresult_text(static_cast<HRESULT>(0x8004A001)), "0x8004A001");
}

// A getter's answer: nothing is written through a null pointer; a value converts to the
// pointer's type as an assignment would.
TEST(Hresult, HandOutWritesOnlyThroughAPointer) {
  EXPECT_EQ(ts::hand_out(static_cast<int32_t*>(nullptr), 7), E_POINTER);
  int32_t whole = -1;
  EXPECT_EQ(ts::hand_out(&whole, 7), S_OK);
  EXPECT_EQ(whole, 7);
  double real = 0;
  EXPECT_EQ(ts::hand_out(&real, 2), S_OK);
  EXPECT_EQ(real, 2.0);
  const char* text = nullptr;
  EXPECT_EQ(ts::hand_out(&text, "ok"), S_OK);
  EXPECT_STREQ(text, "ok");
}

// A held object: none is a failure that still clears the caller's pointer.
TEST(Hresult, HandOutHeldFailsWithoutAnObject) {
  int32_t object = 0;
  EXPECT_EQ(ts::hand_out_held(static_cast<int32_t**>(nullptr), &object), E_POINTER);
  int32_t* out = nullptr;
  EXPECT_EQ(ts::hand_out_held(&out, &object), S_OK);
  EXPECT_EQ(out, &object);
  EXPECT_EQ(ts::hand_out_held(&out, static_cast<int32_t*>(nullptr)), E_FAIL);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
