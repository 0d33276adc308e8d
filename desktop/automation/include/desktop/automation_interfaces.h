// The automation interfaces of the program's object model, in the slot order of their
// function tables: the application, the worksheets, a worksheet, the windows, a window, the
// regions and a region, the document's own dual interface and the value objects GetValue
// hands out. Every member answers an HRESULT.
#pragma once

#include <cstdint>

#include "desktop/automation_ids.h"
#include "platform/dispatch.h"
#include "platform/error_info.h"

namespace tsauto {

struct ITessaryApplication;
struct ITessaryWorksheets;
struct ITessaryWorksheet;
struct ITessaryWindows;
struct ITessaryWindow;
struct ITessaryRegions;
struct ITessaryRegion;

struct ITessaryApplication : IDispatch {
  static constexpr IID iid = IID_ITessaryApplication;
  using Base = IDispatch;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_Parent(ITessaryApplication** app) = 0;
  virtual HRESULT get_ActiveWorksheet(ITessaryWorksheet** sheet) = 0;
  virtual HRESULT get_ActiveWindow(ITessaryWindow** window) = 0;
  virtual HRESULT get_Worksheets(ITessaryWorksheets** sheets) = 0;
  virtual HRESULT get_FullName(BSTR* name) = 0;
  virtual HRESULT get_Path(BSTR* path) = 0;
  virtual HRESULT put_DefaultFilePath(BSTR path) = 0;
  virtual HRESULT get_DefaultFilePath(BSTR* path) = 0;
  virtual HRESULT put_Height(int32_t value) = 0;
  virtual HRESULT get_Height(int32_t* value) = 0;
  virtual HRESULT put_Width(int32_t value) = 0;
  virtual HRESULT get_Width(int32_t* value) = 0;
  virtual HRESULT put_Left(int32_t value) = 0;
  virtual HRESULT get_Left(int32_t* value) = 0;
  virtual HRESULT put_Top(int32_t value) = 0;
  virtual HRESULT get_Top(int32_t* value) = 0;
  virtual HRESULT get_Version(BSTR* version) = 0;
  virtual HRESULT put_Visible(VARIANT_BOOL visible) = 0;
  virtual HRESULT get_Visible(VARIANT_BOOL* visible) = 0;
  virtual HRESULT get_Windows(ITessaryWindows** windows) = 0;
  virtual HRESULT Quit(int32_t save_option) = 0;
  virtual HRESULT CloseAll(int32_t save_option) = 0;
};

struct ITessaryWorksheets : IDispatch {
  static constexpr IID iid = IID_ITessaryWorksheets;
  using Base = IDispatch;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
  virtual HRESULT get_Parent(ITessaryApplication** app) = 0;
  virtual HRESULT Add(ITessaryWorksheet** sheet) = 0;
  virtual HRESULT Item(VARIANT index, ITessaryWorksheet** sheet) = 0;
  virtual HRESULT Open(BSTR path, ITessaryWorksheet** sheet) = 0;
  virtual HRESULT Remove(VARIANT index) = 0;
};

struct ITessaryWorksheet : IDispatch {
  static constexpr IID iid = IID_ITessaryWorksheet;
  using Base = IDispatch;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_FullName(BSTR* name) = 0;
  virtual HRESULT get_Name(BSTR* name) = 0;
  virtual HRESULT get_NeedsSave(VARIANT_BOOL* needs) = 0;
  virtual HRESULT get_Parent(ITessaryApplication** app) = 0;
  virtual HRESULT get_Path(BSTR* path) = 0;
  virtual HRESULT get_Regions(ITessaryRegions** regions) = 0;
  virtual HRESULT get_Windows(ITessaryWindows** windows) = 0;
  virtual HRESULT Close(int32_t option) = 0;
  virtual HRESULT GetOption(int32_t option, VARIANT* value) = 0;
  virtual HRESULT GetValue(BSTR name, IDispatch** value) = 0;
  virtual HRESULT PrintAll() = 0;
  virtual HRESULT Recalculate() = 0;
  virtual HRESULT Save() = 0;
  virtual HRESULT SaveAs(BSTR file_name, int32_t format) = 0;
  virtual HRESULT SetOption(int32_t option, VARIANT value) = 0;
  virtual HRESULT SetValue(BSTR name, VARIANT value) = 0;
};

struct ITessaryWindows : IDispatch {
  static constexpr IID iid = IID_ITessaryWindows;
  using Base = IDispatch;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_Parent(IDispatch** parent) = 0;
  virtual HRESULT get_Item(VARIANT index, ITessaryWindow** window) = 0;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
};

struct ITessaryWindow : IDispatch {
  static constexpr IID iid = IID_ITessaryWindow;
  using Base = IDispatch;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_Height(int32_t* value) = 0;
  virtual HRESULT put_Height(int32_t value) = 0;
  virtual HRESULT get_Left(int32_t* value) = 0;
  virtual HRESULT put_Left(int32_t value) = 0;
  virtual HRESULT get_Parent(ITessaryApplication** app) = 0;
  virtual HRESULT get_Top(int32_t* value) = 0;
  virtual HRESULT put_Top(int32_t value) = 0;
  virtual HRESULT get_Width(int32_t* value) = 0;
  virtual HRESULT put_Width(int32_t value) = 0;
  virtual HRESULT get_WindowState(int32_t* state) = 0;
  virtual HRESULT put_WindowState(int32_t state) = 0;
  virtual HRESULT get_Worksheet(ITessaryWorksheet** sheet) = 0;
  virtual HRESULT get_Zoom(int16_t* percent) = 0;
  virtual HRESULT put_Zoom(int16_t percent) = 0;
  virtual HRESULT Activate() = 0;
  virtual HRESULT ScrollTo(int32_t x, int32_t y) = 0;
  virtual HRESULT ScrollToRegion(ITessaryRegion* region) = 0;
};

struct ITessaryRegions : IDispatch {
  static constexpr IID iid = IID_ITessaryRegions;
  using Base = IDispatch;
  virtual HRESULT Item(VARIANT index, ITessaryRegion** region) = 0;
  virtual HRESULT get_Count(int32_t* count) = 0;
  virtual HRESULT get__NewEnum(IUnknown** enumerator) = 0;
};

struct ITessaryRegion : IDispatch {
  static constexpr IID iid = IID_ITessaryRegion;
  using Base = IDispatch;
  virtual HRESULT get_Application(ITessaryApplication** app) = 0;
  virtual HRESULT get_Parent(ITessaryWorksheet** sheet) = 0;
  virtual HRESULT get_Type(int32_t* type) = 0;
  virtual HRESULT get_Tag(BSTR* tag) = 0;
  virtual HRESULT get_X(int32_t* x) = 0;
  virtual HRESULT get_Y(int32_t* y) = 0;
};

// The worksheet document's own dual interface: values as real and imaginary VARIANTs.
struct ITessary : IDispatch {
  static constexpr IID iid = IID_ITessary;
  using Base = IDispatch;
  virtual HRESULT Recalculate(int32_t* result) = 0;
  virtual HRESULT GetComplex(BSTR name, VARIANT* real, VARIANT* imaginary, int32_t* result) = 0;
  virtual HRESULT SetComplex(BSTR name, VARIANT real, VARIANT imaginary, int32_t* result) = 0;
  virtual HRESULT SaveAs(VARIANT file_name, int32_t* result) = 0;
  virtual HRESULT get_Worksheet(ITessaryWorksheet** sheet) = 0;
};

// A value handed to a script: a number (real and imaginary part), a text or a matrix (two
// dimensional arrays of doubles), with the unit of a number that had one.
struct IValue : IDispatch {
  static constexpr IID iid = IID_IValue;
  using Base = IDispatch;
  // 0 number, 1 text, 2 matrix.
  virtual HRESULT get_Kind(int32_t* kind) = 0;
  virtual HRESULT get_Real(VARIANT* real) = 0;
  virtual HRESULT get_Imaginary(VARIANT* imaginary) = 0;
  // The unit in SI base units ("kg*m*s^-2"); empty for a value without one.
  virtual HRESULT get_Unit(BSTR* unit) = 0;
};

// IEnumVARIANT: the enumerator of the collections' _NewEnum.
struct IEnumVARIANT : IUnknown {
  static constexpr IID iid = IID_IEnumVARIANT;
  virtual HRESULT Next(uint32_t count, VARIANT* items, uint32_t* fetched) = 0;
  virtual HRESULT Skip(uint32_t count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** copy) = 0;
};

}  // namespace tsauto
