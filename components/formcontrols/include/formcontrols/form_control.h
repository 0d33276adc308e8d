// MyControl: what the four form controls share. Each drives one native window (a headless
// FormWindow here) whose styles it keeps and persists ("WindowStyle", "WindowStyleEx", "props");
// most of its boolean properties stand for style bits (the style-bit family below). Its members
// (properties and methods) answer by name and dispatch id through ILWProperties and IDispatch;
// events go to the control's listener and to the sinks connected on its connection point (named
// for scripts through IEventNames), and `Recalculate` (event 516) asks the worksheet to
// calculate again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "controlbase/ole_control.h"
#include "lwfc/component_class.h"
#include "formcontrols/form_window.h"
#include "platform/connection_point.h"
#include "platform/dispatch.h"
#include "scriptbridge/event_names.h"

namespace forms {

// Every form control's property-exchange version: 10.2.
inline constexpr uint32_t kFormExchangeVersion = 0x000A0002;

// Dispatch ids of the events.
inline constexpr int32_t kRecalculateEvent = 516;
inline constexpr int32_t kSelChangedEvent = 1;
inline constexpr int32_t kValueChangedEvent = 1;
inline constexpr int32_t kClickEvent = -600;

// The error of a property that cannot be set.
inline constexpr HRESULT kSetNotSupported = static_cast<HRESULT>(0x800A017F);

// Stock members.
inline constexpr int32_t kDispBackColor = -501;
inline constexpr int32_t kDispForeColor = -513;
inline constexpr int32_t kDispEnabled = -514;
inline constexpr int32_t kDispText = -517;
inline constexpr int32_t kDispAmbientEnabled = -514;

// Drawing metrics of the system dialog font, the face font of a control without a Font of its own.
inline constexpr int32_t kCharWidth = 7;
inline constexpr int32_t kTextHeight = 14;

// The stock Font of the text box, list box and combo box: face, size in points and style; none
// while the face is empty.
struct FormFont {
  std::string name;
  int32_t size = 0;
  bool bold = false, italic = false, underline = false, strikethrough = false;
  bool operator==(const FormFont&) const = default;
};
// Longest face name and largest size kept.
inline constexpr size_t kLongestFontName = 31;
inline constexpr int32_t kLargestFontSize = 1638;

enum class FormType : uint8_t { none, boolean, integer, text };

struct FormValue {
  int32_t number = 0;
  std::string text;
  static FormValue of(int32_t n) { return {n, {}}; }
  static FormValue of_text(std::string t) { return {0, std::move(t)}; }
};

// A property (args null) or a method (args: one letter a parameter, 'i' number, 's' text).
struct FormMember {
  const char* name;
  int32_t id;
  FormType type;
  const char* args = nullptr;
  bool read_only = false;
};

// A property of the style-bit family: its bits in the window or the extended style, whether an
// equal value changes nothing and whether the window is recreated after the change.
struct StyleBitProperty {
  const char* name;
  int32_t id;
  bool extended;
  uint32_t bits;
  bool compares = true;
  bool recreates = false;
};

// The window's creation parameters.
struct FormCreate {
  std::string class_name;
  uint32_t style = 0;
  uint32_t ex_style = 0;
  std::string text;
};

// What sets one kind of form control apart: its class, its events' outgoing dispatch interface,
// the name of its own event of dispatch id 1 (null when it has none), its members, its style-bit
// properties, its own property page, and the member whose value the output port gives (a
// number, or a text when `output_is_text`).
struct FormKind {
  const ComponentClass& identity;
  const IID& events;
  const char* own_event;
  std::span<const FormMember> members;
  std::span<const StyleBitProperty> styles;
  std::unique_ptr<CLWPropertyPage> (*own_page)();
  int32_t output_member;
  bool output_is_text = false;
};

class MyControl : public CLWOleControl, public ts::NoTypeInfo<>, public IConnectionPointContainer, public IEventNames {
 public:
  TS_IUNKNOWN_OF(CLWOleControl)

  // IDispatch over the members.
  HRESULT GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID lcid, DISPID* ids) override;
  HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* excep, uint32_t* arg_err) override;
  // The events' connection point.
  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;
  // IEventNames: the stock events and the control's own.
  HRESULT GetEventInterface(IID* iid) override;
  const char* EventName(DISPID id) override;

  // The container sites the control: its window is made then.
  HRESULT SetContainerSite(ILWContainer* site) override;

  // Members by name (case ignored); the id, or false.
  bool FindMember(const std::string& name, int32_t& id) const;
  // Typed access as scripts have it: S_OK, DISP_E_MEMBERNOTFOUND, kSetNotSupported.
  HRESULT GetMember(int32_t id, FormValue& value);
  HRESULT PutMember(int32_t id, const FormValue& value);
  HRESULT CallMember(int32_t id, const std::vector<FormValue>& args, FormValue& result);

  // The window.
  bool has_window() const { return window_ != nullptr; }
  FormWindow* window() { return window_.get(); }
  const FormWindow* window() const { return window_.get(); }
  void CreateControlWindow();
  void DestroyControlWindow();
  void RecreateKeepingState();

  // The style-bit family.
  bool IsStyleSet(uint32_t bits) const;
  bool IsExStyleSet(uint32_t bits) const;
  void SetStyleBits(uint32_t bits, bool on);
  void SetExStyleBits(uint32_t bits, bool on);
  uint32_t window_style() const { return window_style_; }
  uint32_t ex_style() const { return ex_style_; }
  uint16_t props() const { return props_; }
  bool modified() { return IsDirty() == S_OK; }

  // The ambient Enabled property changed to `value`.
  void AmbientEnabledChanged(int32_t value);
  bool enable_pending() const { return enable_pending_; }

  // Fires event 516: the worksheet calculates again.
  void Recalculate();
  // Events fired, in order, and a listener for them.
  const std::vector<int32_t>& fired_events() const { return fired_; }
  void set_event_listener(std::function<void(int32_t)> listener) { listener_ = std::move(listener); }

  // The stock Font (see FormFont); set by name ("FontName", "FontSize", "FontBold",
  // "FontItalic", "FontUnderline", "FontStrikethrough") and on the font page.
  const FormFont& font() const { return font_; }
  bool has_font() const { return !font_.name.empty(); }
  // Text metrics of the face font in pixels.
  int32_t text_height() const;
  int32_t char_width() const;
  // The font the face is drawn with on a face `face_height` pixels high: the stock Font, else
  // the system dialog font made no taller than the face less 6 pixels.
  LWFont design_font(int32_t face_height) const;

  const std::string& text() const { return text_; }
  uint32_t fore_color() const { return fore_color_; }

  HRESULT GetClassID(CLSID* clsid) override;
  void DoPropExchange(CPropExchange& px) override;
  // A window made before the state was loaded is made again from the loaded styles.
  HRESULT Load(IStream* stream) override;

 protected:
  explicit MyControl(const FormKind& kind);
  ~MyControl() override;

  void* query_more(REFIID riid) override;
  uint32_t exchange_version() const override { return kFormExchangeVersion; }
  // The kind's own page, the extended styles and, with the stock Font, the font page.
  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override;
  const IID& events_iid() const { return form_kind_.events; }
  const char* own_event_name() const { return form_kind_.own_event; }
  // A form control steps whenever its output can take a value.
  bool OnExecStepEnabled() override;
  bool OnExecStep() override;
  // The value the output port gives: a number, or a text when `is_text`; the kind's output
  // member by default.
  virtual void OutputValue(double& number, std::string& text, bool& is_text);

  // Members of the control: its own, and its style-bit properties.
  std::span<const FormMember> members() const { return form_kind_.members; }
  std::span<const StyleBitProperty> style_properties() const { return form_kind_.styles; }
  virtual bool get_member(int32_t id, FormValue& value);
  virtual HRESULT put_member(int32_t id, const FormValue& value);
  // The kind's Recalculate method asks the worksheet to calculate again.
  virtual bool call_member(int32_t id, const std::vector<FormValue>& args, FormValue& result);

  // Window hooks.
  virtual void PreCreateWindow(FormCreate& cs) = 0;
  virtual void OnWindowCreated() {}
  virtual void SaveWindowState() {}
  virtual void RestoreWindowState() {}
  virtual void SyncStylesFromWindow();
  virtual std::string GetDisplayText() { return text_; }
  // The control has the stock Font (the slider has none).
  virtual bool has_font_property() const { return true; }
  // Drawn at another size than its own, the face is the window's picture (text and list boxes)
  // rather than the design image.
  virtual bool draws_window_when_scaled() const { return false; }
  // A press of the left button while active: false when it is dropped.
  bool FilterLButtonDown();
  bool has_focus() const { return focus_; }

  // Drawing: the live window, or the design image when the window cannot paint itself.
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override;
  virtual void DrawWindow(ILWCanvas& canvas, const LWRect& bounds) = 0;
  virtual bool applies_pending_enable() const { return false; }
  void DrawDesignImage(ILWCanvas& canvas, const LWRect& bounds);
  // Fills the rectangle and draws the edges; answers the rectangle inside them.
  LWRect DrawDesignFrame(ILWCanvas& canvas, LWRect r);
  void OnActiveChange(bool active) override;

  void FireEvent(int32_t id);
  // Marks the control modified and asks the container to draw it again.
  void Changed();
  // The stored style words, set directly (persistence, creation).
  void set_window_style(uint32_t style) { window_style_ = style; }
  void set_ex_style(uint32_t style) { ex_style_ = style; }
  void set_props(uint16_t props) { props_ = props; }
  void set_text(std::string text);

 private:
  const FormKind& form_kind_;
  const StyleBitProperty* style_property(int32_t id) const;
  bool get_property(const std::string& name, std::string& value) override;
  bool put_property(const std::string& name, const std::string& value, bool& refused) override;
  bool member_info(int32_t id, FormType& type, const char*& args, bool& read_only) const;
  // The member of a named property (one without arguments).
  bool property_member(const std::string& name, int32_t& id, FormType& type, bool& read_only) const;
  // The font's members (for scripts, by name on the dispatch interface); null for another id or
  // a control without the stock Font.
  const FormMember* font_member(int32_t id) const;
  const FormMember* font_member(const std::string& name) const;
  // The font's properties by name; false for other names.
  bool get_font_property(const std::string& name, std::string& value) const;
  bool put_font_property(const std::string& name, const std::string& value, bool& refused);
  void exchange_font(CPropExchange& px);
  void draw_face(ILWCanvas& canvas, const LWRect& face, bool scaled);
  FormFont font_;

  std::unique_ptr<FormWindow> window_;
  uint16_t props_ = 1;
  uint32_t window_style_ = kInitialStyle;
  uint32_t ex_style_ = kInitialExStyle;
  bool enable_pending_ = false;
  bool enable_value_ = false;
  bool enabled_ = true;
  bool focus_ = false;
  std::string text_;
  uint32_t back_color_ = 0xFFFFFF;
  uint32_t fore_color_ = 0;
  ts::ConnectionPoint& events();

  std::vector<int32_t> fired_;
  std::function<void(int32_t)> listener_;
  std::unique_ptr<ts::ConnectionPoint> events_;
};

}  // namespace forms
