// Error information per thread: the description that goes with a failing HRESULT.
#pragma once

#include <cstdint>
#include <string>

#include "platform/unknown.h"

struct IErrorInfo : IUnknown {
  static constexpr IID iid = ts::make_guid("1CF2B120-547D-101B-8E65-08002B2BD119");

  virtual HRESULT GetGUID(GUID* guid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* help_file) = 0;
  virtual HRESULT GetHelpContext(uint32_t* help_context) = 0;
};

struct ICreateErrorInfo : IUnknown {
  static constexpr IID iid = ts::make_guid("22F03340-547D-101B-8E65-08002B2BD119");

  virtual HRESULT SetGUID(REFGUID guid) = 0;
  virtual HRESULT SetSource(LPOLESTR source) = 0;
  virtual HRESULT SetDescription(LPOLESTR description) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR help_file) = 0;
  virtual HRESULT SetHelpContext(uint32_t help_context) = 0;
};

struct ISupportErrorInfo : IUnknown {
  static constexpr IID iid = ts::make_guid("DF0B3D60-548F-101B-8E65-08002B2BD119");

  // S_OK when the interface sets error info on failure, S_FALSE otherwise.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

inline constexpr IID IID_IErrorInfo = IErrorInfo::iid;
inline constexpr IID IID_ICreateErrorInfo = ICreateErrorInfo::iid;
inline constexpr IID IID_ISupportErrorInfo = ISupportErrorInfo::iid;

// Replaces this thread's error info (null clears it).
HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info);
// Hands out this thread's error info and clears it; S_FALSE and null when there is none.
HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info);
// A new, empty error object to fill and then QueryInterface for IErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** info);

namespace ts {

// Sets this thread's error info (description, source, interface) and answers `hr`, so that
// a failing method can `return ts::set_error_info(E_FAIL, "...")`.
HRESULT set_error_info(HRESULT hr, const std::string& description, const std::string& source = {},
                       REFGUID iid = GUID_NULL);

// Takes this thread's error description (and clears the error info); "" when none.
std::string take_error_description();

}  // namespace ts
