// The members of the automation objects that scripts reach both by late-bound calls and over
// the session bus: name, number, the kinds of their arguments and result, and the handler,
// written once. The dispatch tables and the bus interfaces are made from these tables; what
// each side has of its own (collections, values, region arguments) is added there.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "desktop/application_object.h"
#include "desktop/automation_collections.h"
#include "desktop/automation_ids.h"
#include "desktop/region_object.h"
#include "desktop/window_object.h"
#include "desktop/worksheet_object.h"
#include "platform/bstr.h"
#include "platform/variant.h"

namespace tsauto::members {

// Kinds, written as the bus writes their types: 's' text, 'i' 32-bit integer, 'n' 16-bit
// integer, 'b' truth value, 'o' an automation object, 'v' a collection's index (a position or a
// name, passed on as it is), "ao" a collection's elements (the enumerator of a late-bound call,
// the elements' paths on the bus).
//
// One call: the arguments converted to their kinds (a property's new value alone), and the
// result (text as VT_BSTR, integers as VT_I4, truth as VT_BOOL, objects as VT_DISPATCH, empty
// for none).
struct Values {
  std::vector<ts::Variant> args;
  ts::Variant result;

  int32_t integer(size_t at) const { return args[at].lVal; }
  BSTR text(size_t at) const { return args[at].bstrVal; }
  bool given(size_t at) const { return at < args.size(); }
};

template <class T>
struct Member {
  const char* name;
  DISPID id;
  bool property;
  const char* in;     // a method's arguments; a property's type
  uint32_t optional;  // trailing arguments a late-bound call may leave out
  const char* out;    // a method's result
  HRESULT (*get)(T& self, Values& v);  // the method, or the property's getter
  HRESULT (*put)(T& self, Values& v);  // the property's setter (null: read-only)
};

template <class Get>
HRESULT text_of(Values& v, Get get) {
  ts::Bstr text;
  const HRESULT hr = get(&text);
  if (SUCCEEDED(hr)) v.result = ts::Variant(std::string_view(text.utf8()));
  return hr;
}

template <class Number, class Get>
HRESULT number_of(Values& v, Get get) {
  Number value{};
  const HRESULT hr = get(&value);
  if (SUCCEEDED(hr)) v.result = ts::Variant(static_cast<int32_t>(value));
  return hr;
}

template <class Get>
HRESULT truth_of(Values& v, Get get) {
  VARIANT_BOOL value = VARIANT_FALSE;
  const HRESULT hr = get(&value);
  if (SUCCEEDED(hr)) v.result = ts::Variant(value != VARIANT_FALSE);
  return hr;
}

template <class Interface, class Get>
HRESULT object_of(Values& v, Get get) {
  ts::ComPtr<Interface> object;
  const HRESULT hr = get(&object);
  if (SUCCEEDED(hr) && object) v.result = ts::Variant(static_cast<IDispatch*>(object.Get()));
  return hr;
}

// A collection's enumerator of its elements.
template <class T>
HRESULT enumerator_of(T& s, Values& v) {
  ts::ComPtr<IUnknown> e;
  const HRESULT hr = s.get__NewEnum(&e);
  if (SUCCEEDED(hr)) v.result = ts::Variant(e.Get());
  return hr;
}

// The save option of Quit, CloseAll and Close: the first argument, else save the changes.
inline int32_t save_option(const Values& v) { return v.given(0) ? v.integer(0) : SAVE_CHANGES; }

constexpr bool kProperty = true;
constexpr bool kMethod = false;

// A read-write 32-bit property of T through its getter and setter.
#define TS_AUTOMATION_INT_PROPERTY(T, NAME, ID)                                                        \
  Member<T> {                                                                                          \
    #NAME, ID, kProperty, "i", 0, "",                                                                  \
        [](T& s, Values& v) { return number_of<int32_t>(v, [&](int32_t* n) { return s.get_##NAME(n); }); }, \
        [](T& s, Values& v) { return s.put_##NAME(v.integer(0)); }                                     \
  }
// A read-only property of T of a kind ('s', 'o' with its interface I).
#define TS_AUTOMATION_TEXT_GETTER(T, NAME, ID) \
  Member<T> { #NAME, ID, kProperty, "s", 0, "", [](T& s, Values& v) { return text_of(v, [&](BSTR* b) { return s.get_##NAME(b); }); }, nullptr }
#define TS_AUTOMATION_OBJECT_GETTER(T, I, NAME, ID)                                                                      \
  Member<T> {                                                                                                            \
    #NAME, ID, kProperty, "o", 0, "", [](T& s, Values& v) { return object_of<I>(v, [&](I** p) { return s.get_##NAME(p); }); }, \
        nullptr                                                                                                          \
  }

inline constexpr Member<CTSAppObj> kApplication[] = {
    TS_AUTOMATION_TEXT_GETTER(CTSAppObj, Name, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryApplication, Application, 2),
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryApplication, Parent, 3),
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryWorksheet, ActiveWorksheet, 4),
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryWindow, ActiveWindow, 5),
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryWorksheets, Worksheets, 6),
    TS_AUTOMATION_TEXT_GETTER(CTSAppObj, FullName, 7),
    TS_AUTOMATION_TEXT_GETTER(CTSAppObj, Path, 8),
    {"DefaultFilePath", 9, kProperty, "s", 0, "",
     [](CTSAppObj& s, Values& v) { return text_of(v, [&](BSTR* b) { return s.get_DefaultFilePath(b); }); },
     [](CTSAppObj& s, Values& v) { return s.put_DefaultFilePath(v.text(0)); }},
    TS_AUTOMATION_INT_PROPERTY(CTSAppObj, Height, 10),
    TS_AUTOMATION_INT_PROPERTY(CTSAppObj, Width, 11),
    TS_AUTOMATION_INT_PROPERTY(CTSAppObj, Left, 12),
    TS_AUTOMATION_INT_PROPERTY(CTSAppObj, Top, 13),
    TS_AUTOMATION_TEXT_GETTER(CTSAppObj, Version, 14),
    {"Visible", 15, kProperty, "b", 0, "",
     [](CTSAppObj& s, Values& v) { return truth_of(v, [&](VARIANT_BOOL* b) { return s.get_Visible(b); }); },
     [](CTSAppObj& s, Values& v) { return s.put_Visible(v.args[0].boolVal); }},
    TS_AUTOMATION_OBJECT_GETTER(CTSAppObj, ITessaryWindows, Windows, 16),
    {"Quit", 17, kMethod, "i", 1, "", [](CTSAppObj& s, Values& v) { return s.Quit(save_option(v)); }, nullptr},
    {"CloseAll", 18, kMethod, "i", 1, "", [](CTSAppObj& s, Values& v) { return s.CloseAll(save_option(v)); }, nullptr},
};

inline constexpr Member<CTSWorksheetObj> kWorksheet[] = {
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetObj, ITessaryApplication, Application, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetObj, ITessaryApplication, Parent, 5),
    TS_AUTOMATION_TEXT_GETTER(CTSWorksheetObj, FullName, 2),
    TS_AUTOMATION_TEXT_GETTER(CTSWorksheetObj, Name, 3),
    {"NeedsSave", 4, kProperty, "b", 0, "",
     [](CTSWorksheetObj& s, Values& v) { return truth_of(v, [&](VARIANT_BOOL* b) { return s.get_NeedsSave(b); }); }, nullptr},
    TS_AUTOMATION_TEXT_GETTER(CTSWorksheetObj, Path, 6),
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetObj, ITessaryRegions, Regions, 7),
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetObj, ITessaryWindows, Windows, 8),
    {"Close", 9, kMethod, "i", 1, "", [](CTSWorksheetObj& s, Values& v) { return s.Close(save_option(v)); }, nullptr},
    {"PrintAll", 12, kMethod, "", 0, "", [](CTSWorksheetObj& s, Values&) { return s.PrintAll(); }, nullptr},
    {"Recalculate", 13, kMethod, "", 0, "", [](CTSWorksheetObj& s, Values&) { return s.Recalculate(); }, nullptr},
    {"Save", 14, kMethod, "", 0, "", [](CTSWorksheetObj& s, Values&) { return s.Save(); }, nullptr},
    {"SaveAs", 15, kMethod, "si", 1, "",
     [](CTSWorksheetObj& s, Values& v) { return s.SaveAs(v.text(0), v.given(1) ? v.integer(1) : 0); }, nullptr},
    {"ExportPdf", 18, kMethod, "s", 0, "", [](CTSWorksheetObj& s, Values& v) { return s.ExportPdf(v.text(0)); }, nullptr},
};

inline constexpr Member<CTSWindowObj> kWindow[] = {
    TS_AUTOMATION_OBJECT_GETTER(CTSWindowObj, ITessaryApplication, Application, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSWindowObj, ITessaryApplication, Parent, 4),
    TS_AUTOMATION_INT_PROPERTY(CTSWindowObj, Height, 2),
    TS_AUTOMATION_INT_PROPERTY(CTSWindowObj, Left, 3),
    TS_AUTOMATION_INT_PROPERTY(CTSWindowObj, Top, 5),
    TS_AUTOMATION_INT_PROPERTY(CTSWindowObj, Width, 6),
    TS_AUTOMATION_INT_PROPERTY(CTSWindowObj, WindowState, 7),
    TS_AUTOMATION_OBJECT_GETTER(CTSWindowObj, ITessaryWorksheet, Worksheet, 8),
    {"Zoom", 9, kProperty, "n", 0, "",
     [](CTSWindowObj& s, Values& v) { return number_of<int16_t>(v, [&](int16_t* z) { return s.get_Zoom(z); }); },
     [](CTSWindowObj& s, Values& v) { return s.put_Zoom(static_cast<int16_t>(v.integer(0))); }},
    {"Activate", 10, kMethod, "", 0, "", [](CTSWindowObj& s, Values&) { return s.Activate(); }, nullptr},
    {"ScrollTo", 11, kMethod, "ii", 0, "", [](CTSWindowObj& s, Values& v) { return s.ScrollTo(v.integer(0), v.integer(1)); }, nullptr},
};

inline constexpr Member<CTSRegionObj> kRegion[] = {
    TS_AUTOMATION_OBJECT_GETTER(CTSRegionObj, ITessaryApplication, Application, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSRegionObj, ITessaryWorksheet, Parent, 2),
    {"Type", 3, kProperty, "i", 0, "",
     [](CTSRegionObj& s, Values& v) { return number_of<int32_t>(v, [&](int32_t* t) { return s.get_Type(t); }); }, nullptr},
    TS_AUTOMATION_TEXT_GETTER(CTSRegionObj, Tag, 4),
    {"X", 5, kProperty, "i", 0, "",
     [](CTSRegionObj& s, Values& v) { return number_of<int32_t>(v, [&](int32_t* x) { return s.get_X(x); }); }, nullptr},
    {"Y", 6, kProperty, "i", 0, "",
     [](CTSRegionObj& s, Values& v) { return number_of<int32_t>(v, [&](int32_t* y) { return s.get_Y(y); }); }, nullptr},
};

// The members every collection has: its count and its elements.
#define TS_AUTOMATION_COLLECTION(T, COUNT_ID)                                                                      \
  Member<T>{"Count", COUNT_ID, kProperty, "i", 0, "",                                                              \
            [](T& s, Values& v) { return number_of<int32_t>(v, [&](int32_t* n) { return s.get_Count(n); }); },   \
            nullptr},                                                                                              \
      Member<T> { "_NewEnum", DISPID_NEWENUM, kProperty, "ao", 0, "", enumerator_of<T>, nullptr }
// Item by position or name: the collection's default member.
#define TS_AUTOMATION_ITEM(T, I, GET)                                                                               \
  Member<T> {                                                                                                       \
    "Item", DISPID_VALUE, kMethod, "v", 0, "o",                                                                     \
        [](T& s, Values& v) { return object_of<I>(v, [&](I** p) { return s.GET(v.args[0], p); }); }, nullptr \
  }

inline constexpr Member<CTSWorksheetsObj> kWorksheets[] = {
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetsObj, ITessaryApplication, Application, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSWorksheetsObj, ITessaryApplication, Parent, 3),
    TS_AUTOMATION_COLLECTION(CTSWorksheetsObj, 2),
    {"Add", 4, kMethod, "", 0, "o",
     [](CTSWorksheetsObj& s, Values& v) { return object_of<ITessaryWorksheet>(v, [&](ITessaryWorksheet** p) { return s.Add(p); }); },
     nullptr},
    TS_AUTOMATION_ITEM(CTSWorksheetsObj, ITessaryWorksheet, Item),
    {"Remove", 6, kMethod, "v", 0, "", [](CTSWorksheetsObj& s, Values& v) { return s.Remove(v.args[0]); }, nullptr},
};

inline constexpr Member<CTSWindowsObj> kWindows[] = {
    TS_AUTOMATION_OBJECT_GETTER(CTSWindowsObj, ITessaryApplication, Application, 1),
    TS_AUTOMATION_OBJECT_GETTER(CTSWindowsObj, IDispatch, Parent, 2),
    TS_AUTOMATION_COLLECTION(CTSWindowsObj, 3),
    TS_AUTOMATION_ITEM(CTSWindowsObj, ITessaryWindow, get_Item),
};

inline constexpr Member<CTSRegionsObj> kRegions[] = {
    TS_AUTOMATION_COLLECTION(CTSRegionsObj, 1),
    TS_AUTOMATION_ITEM(CTSRegionsObj, ITessaryRegion, Item),
};

#undef TS_AUTOMATION_COLLECTION
#undef TS_AUTOMATION_ITEM
#undef TS_AUTOMATION_INT_PROPERTY
#undef TS_AUTOMATION_TEXT_GETTER
#undef TS_AUTOMATION_OBJECT_GETTER

}  // namespace tsauto::members
