// The function manager: the process's directory of built-in functions. It loads the
// registered function packs, reads their tables and finds a record by name.
#pragma once

#include <cstdint>

#include "platform/unknown.h"
#include "values/records.h"

struct IFunctionManager : IUnknown {
  static constexpr IID iid = ts::make_guid("8B1ABA7E-4C8A-11D1-B176-0060971E2EC7");

  // LookupV with version 9.
  virtual HRESULT Lookup(const char* name, sXfnFuncInfo** out) = 0;  // 3
  // Loads one pack module. S_OK with *count = its classic records; S_FALSE with *count 0
  // (module released) when it has no classic table; S_OK with *count untouched when the
  // module cannot be loaded.
  virtual HRESULT Load(const char* path, int32_t* count) = 0;  // 4
  // Loads every registered pack, then "oldxfn.dll". S_FALSE when nothing was loaded.
  virtual HRESULT LoadAllFunctions(int32_t* count) = 0;  // 5
  // Releases every loaded pack and forgets their records.
  virtual HRESULT Unload() = 0;  // 6
  // Lookup; on success *out = the record's english_name, else *out untouched.
  virtual HRESULT LookupString(const char* name, sString** out) = 0;  // 7
  virtual HRESULT LookupsString(sString* name, sString** out) = 0;    // 8
  // Version 10 and above: both tables of every pack; below: the classic tables only.
  // S_OK, or TYPE_E_ELEMENTNOTFOUND with *out null.
  virtual HRESULT LookupV(const char* name, sXfnFuncInfo** out, int32_t version) = 0;  // 9
  // LookupV with version 10.
  virtual HRESULT LookupN(const char* name, sXfnFuncInfo** out) = 0;  // 10
};

// Walk over the classic records in name order (one position per manager).
struct IFunctionContainer : IUnknown {
  static constexpr IID iid = ts::make_guid("42819F97-84B6-46AA-BC4D-BC5200BD1C36");

  // The first record; null and S_FALSE when there is none.
  virtual HRESULT GetFirst(sXfnFuncInfo** out) = 0;  // 3
  // The next record; null and S_FALSE past the last one.
  virtual HRESULT GetNext(sXfnFuncInfo** out) = 0;  // 4
};

// Developer walk over every record that LookupN finds (both tables), in name order; for
// tools, not used by the engines. Its position is separate from IFunctionContainer's.
struct IFunctionContainerN : IUnknown {
  static constexpr IID iid = ts::make_guid("098E2C30-24B6-44BE-B497-AEDE90A242D5");

  virtual HRESULT GetFirstN(sXfnFuncInfo** out) = 0;  // 3
  virtual HRESULT GetNextN(sXfnFuncInfo** out) = 0;   // 4
};

// The function manager class and its ProgID (also its version-independent ProgID).
inline constexpr CLSID CLSID_FunctionManager =
    ts::make_guid("31FF86AF-8F5B-45F8-A027-5A0AF8C6718F");
inline constexpr const char* PROGID_FunctionManager = "Orvantis.FunctionManager11";
