// How a container hosts a component's control without windows: the control's identity and site
// (ILWObject), the container's side (ILWContainer, ILWApp, ILWItemContainer, ILWContainer2), its
// context menu, property pages and named properties, and its face: drawing onto a canvas at a
// rectangle, its size, mouse and keys while active, and verbs. No toolkit types: the container
// adapts its own drawing and events.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/unknown.h"

struct LWRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
};

struct LWSize {
  int32_t cx = 0, cy = 0;
};

// Colours are 0x00BBGGRR.
constexpr uint32_t lw_rgb(uint8_t r, uint8_t g, uint8_t b) {
  return r | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16;
}

// A font a control asks its canvas for: face, height in pixels and style.
struct LWFont {
  std::string face;
  int32_t height = 0;
  bool bold = false, italic = false, underline = false, strikethrough = false;
  bool operator==(const LWFont&) const = default;
};

// Where a control draws; lent by the container for one Draw call.
class ILWCanvas {
 public:
  virtual void FillRect(const LWRect& r, uint32_t colour) = 0;
  virtual void FrameRect(const LWRect& r, uint32_t colour) = 0;
  virtual void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
  // Text with its top-left corner at (x, y).
  virtual void Text(int32_t x, int32_t y, const char* text, uint32_t colour) = 0;
  // The font of the texts drawn after it; a canvas that draws with one font of its own keeps it.
  virtual void SetFont(const LWFont& /*font*/) {}
  // A picture of width x height pixels (bytes R, G, B and an unused fourth, rows from the top)
  // shown over r; false when the canvas shows no pictures (the control fills rectangles).
  virtual bool Picture(const LWRect& /*r*/, const uint8_t* /*rgbx*/, int32_t /*width*/, int32_t /*height*/) {
    return false;
  }
  // Device pixels per unit of the rectangles drawn, on a screen zoomed by the user; 1 on
  // printers and canvases without a zoom.
  virtual double Zoom() const { return 1.0; }

 protected:
  ~ILWCanvas() = default;
};

struct ILWApp;
struct ILWContainer;

// The container class identifiers a control can tell apart: the worksheet's and the data-flow
// application's.
inline constexpr CLSID CLSID_TsryContainer = ts::make_guid("AE7C5340-D9BF-11CF-87C7-0000C021AF0D");
inline constexpr CLSID CLSID_LinkweaverContainer = ts::make_guid("1E011300-07E0-11D0-97E0-00A024CF05D1");

// The label the container gives a component item.
struct LWItemInfo {
  uint32_t size = 520;
  uint32_t mask = 1;
  char label[255] = {};
  char other[257] = {};
};

struct ILWApp : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C0-07E0-11D0-97E0-00A024CF05D1");

  // The registry key name under which components keep settings; E_OUTOFMEMORY when it does not fit.
  virtual HRESULT GetRegistryKey(char* buffer, uint32_t size) = 0;
  virtual HRESULT ShowHelpTopic(const char* topic) = 0;
  // 0 run, 1 pause, 2 stop.
  virtual HRESULT GetAppState(int32_t* state) = 0;
};

struct ILWContainer : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C1-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT GetApp(ILWApp** app) = 0;
  virtual HRESULT GetVersion(int32_t* version) = 0;
  virtual HRESULT GetClassID(CLSID* clsid) = 0;
};

// Change codes a control reports to its container; RECALCULATE asks it to calculate the
// control's equation and what depends on it again.
enum LWChange : uint32_t { LWCHANGE_REDRAW = 1, LWCHANGE_SIZE = 2, LWCHANGE_PORTS = 4, LWCHANGE_STYLE = 8,
                           LWCHANGE_RECALCULATE = 16 };

struct ILWItemContainer : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C2-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT GetItemInfo(IUnknown* object, LWItemInfo* info) = 0;
  virtual HRESULT NotifyChanged(IUnknown* object, uint32_t change) = 0;
};

// The worksheet file-format generation being read or written.
struct ILWContainer2 : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113D4-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT GetFileVersion(uint32_t* version) = 0;
};

struct ILWObject : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C4-07E0-11D0-97E0-00A024CF05D1");

  // E_POINTER for null.
  virtual HRESULT SetContainerSite(ILWContainer* site) = 0;
  // E_NOTIMPL when not sited.
  virtual HRESULT GetContainerSite(ILWContainer** site) = 0;
  virtual HRESULT GetStyle(int32_t* style) = 0;
  // The icon's id; E_NOTIMPL when the control has none.
  virtual HRESULT GetIcon(uint32_t* icon) = 0;
  // "<label><n>" with a process-wide counter; E_OUTOFMEMORY when it does not fit.
  virtual HRESULT GetName(char* buffer, uint32_t size) = 0;
};

struct ILWObject3 : IUnknown {
  static constexpr IID iid = ts::make_guid("6325457B-C7CD-4FDE-8ED9-C84219C32613");

  // The full path of the worksheet, given before the control's state is loaded or saved.
  virtual HRESULT SetDocumentPath(const char* path) = 0;
};

// A menu as data: items in order; a popup holds its own items.
struct LWMenuItem {
  enum Kind { command, separator, popup };
  Kind kind = command;
  uint32_t id = 0;
  std::string text;
  bool enabled = true;
  bool checked = false;
  std::vector<LWMenuItem> items;
};
using LWMenu = std::vector<LWMenuItem>;

struct LWMenuCommand {
  uint32_t id;
  const char* text;
};
// A menu of one popup, `title`, holding the commands in order, enabled and unchecked.
LWMenu popup_menu(std::string title, std::span<const LWMenuCommand> commands);

struct LWCommandInfo {
  uint32_t size = 12;
  uint32_t command = 0;  // the menu id minus the first id given to QueryContextMenu
  uintptr_t owner = 0;
};

struct ILWContextMenu : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C6-07E0-11D0-97E0-00A024CF05D1");

  // Inserts the control's commands at `index` of `menu` under ids from `first` on.
  virtual HRESULT QueryContextMenu(LWMenu* menu, uint32_t index, uint32_t first, uint32_t last,
                                   uint32_t flags) = 0;
  virtual HRESULT InvokeCommand(const LWCommandInfo* info) = 0;
};

// One field of a property page, bound to a named property of the edited objects.
struct LWPageField {
  // A font field's value is a font description as text (a font button in the view). A button
  // writes "1" to its property when pressed, at once, and the page reads its fields again.
  enum Kind { text, integer, real, check, radio, font, button };
  Kind kind = text;
  std::string property;
  std::string label;
  std::vector<std::string> choices;  // radio buttons, in order
  bool enabled = true;               // shown greyed when false
};

struct LWPageInfo {
  std::string title;
  std::vector<LWPageField> fields;
};

// Receives the pages a control adds; true when it took the page.
using LWAddPageFn = bool (*)(const LWPageInfo& page, void* data);

struct ILWPropSheet : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113C5-07E0-11D0-97E0-00A024CF05D1");

  virtual HRESULT AddPages(LWAddPageFn add, void* data) = 0;
  virtual HRESULT ApplyPages() = 0;
  virtual HRESULT ReleasePages() = 0;
};

// Named properties of a control, as texts.
struct ILWProperties : IUnknown {
  static constexpr IID iid = ts::make_guid("0E3A9C51-6B2D-4E8F-9A47-5D1C2B3E4F60");

  // DISP_E_UNKNOWNNAME for a name the control does not have.
  virtual HRESULT GetProperty(const char* name, std::string* value) = 0;
  // DISP_E_UNKNOWNNAME as above; DISP_E_TYPEMISMATCH for a value the property refuses.
  virtual HRESULT SetProperty(const char* name, const char* value) = 0;
};

// Mouse and key messages (their platform numbers).
enum LWMessage : uint32_t {
  LWM_KEYDOWN = 0x100,
  LWM_KEYUP = 0x101,
  LWM_CHAR = 0x102,
  LWM_MOUSEMOVE = 0x200,
  LWM_LBUTTONDOWN = 0x201,
  LWM_LBUTTONUP = 0x202,
  LWM_LBUTTONDBLCLK = 0x203,
  LWM_RBUTTONDOWN = 0x204,
  LWM_RBUTTONUP = 0x205,
  // The context menu asked for at (x, y); (-1, -1) when asked from the keyboard.
  LWM_CONTEXTMENU = 0x7B,
};

// Pointer shapes a control asks for over its face; NONE leaves the shape to the container.
enum LWCursor : int32_t { LWCURSOR_NONE = 0, LWCURSOR_ARROW, LWCURSOR_IBEAM, LWCURSOR_CROSS, LWCURSOR_HAND,
                          LWCURSOR_SIZEWE, LWCURSOR_SIZENS, LWCURSOR_SIZENWSE, LWCURSOR_SIZENESW,
                          LWCURSOR_SIZEALL };

// Verbs.
enum LWVerb : int32_t { LWVERB_PRIMARY = 0, LWVERB_SHOW = -1, LWVERB_OPEN = -2, LWVERB_HIDE = -3,
                        LWVERB_UIACTIVATE = -4, LWVERB_INPLACEACTIVATE = -5 };

struct ILWViewControl : IUnknown {
  static constexpr IID iid = ts::make_guid("8B5E2F14-3C7A-4D90-B6E1-7A2F9C0D3E25");

  // Draws the control into `bounds` of the canvas.
  virtual HRESULT Draw(ILWCanvas* canvas, const LWRect* bounds) = 0;
  virtual HRESULT GetExtent(LWSize* size) = 0;
  virtual HRESULT SetExtent(const LWSize* size) = 0;
  // A mouse message at (x, y) in the control's own coordinates, or a key; S_OK when handled.
  virtual HRESULT OnWindowMessage(uint32_t message, uintptr_t wparam, int32_t x, int32_t y) = 0;
  virtual HRESULT DoVerb(int32_t verb) = 0;
  // S_OK while the control is active in place (takes mouse and keys).
  virtual HRESULT IsActive() = 0;
  // The pointer shape (an LWCursor) the control wants at (x, y) of its own coordinates; S_FALSE
  // with LWCURSOR_NONE when the container decides. E_POINTER for null.
  virtual HRESULT GetCursor(int32_t x, int32_t y, int32_t* cursor) = 0;
};

// A component class's wizard, run by a container before it inserts the component.
struct ILWWizard : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113D2-07E0-11D0-97E0-00A024CF05D1");

  // Chooses the class to make into `clsid`; S_OK to go on, S_FALSE to cancel. E_POINTER for a
  // null `clsid`.
  virtual HRESULT InvokeWizard(uintptr_t parent, CLSID* clsid) = 0;
  // Before and after the new control is placed; S_OK to go on.
  virtual HRESULT PreInitObject(ILWObject* object) = 0;
  virtual HRESULT PostInitObject(ILWObject* object) = 0;
};

// Buddy flags: how the container embeds the outside document beside a control.
enum LWBuddyFlags : uint32_t { LWBUDDY_ICON = 1, LWBUDDY_LINK = 2, LWBUDDY_NEW = 8 };

// A control that works on a document of another program (its buddy).
struct ILWBuddyObject : IUnknown {
  static constexpr IID iid = ts::make_guid("1E0113D3-07E0-11D0-97E0-00A024CF05D1");

  // The buddy's class, name (E_OUTOFMEMORY when it does not fit `size` bytes) and flags.
  virtual HRESULT GetBuddyInfo(CLSID* clsid, char* name, uint32_t size, uint32_t* flags) = 0;
  virtual HRESULT SetBuddyObject(IUnknown* buddy) = 0;
  // E_NOINTERFACE while the control has no buddy.
  virtual HRESULT GetBuddyObject(IUnknown** buddy) = 0;
};
