#include "formcontrols/form_control.h"

#include "formcontrols/design_canvas.h"
#include "formcontrols/form_pages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/bstr.h"
#include "platform/utf.h"
#include "platform/variant.h"

namespace forms {

namespace form_control_detail {

// Properties every control answers by name through the base: the shared style bits (all but
// LeftScrollBar), and the stock Text and Enabled. Ids outside the controls' own tables.
constexpr StyleBitProperty kSharedStyleBits[] = {
    {"ClientEdge", 0x7F01, true, 0x00000200},    {"AcceptFiles", 0x7F02, true, 0x00000010},
    {"ModalFrame", 0x7F03, true, 0x00000001},    {"RightToLeftReadingOrder", 0x7F04, true, 0x00002000},
    {"RightAlignedText", 0x7F05, true, 0x00001000}, {"StaticEdge", 0x7F06, true, 0x00020000},
    {"Transparent", 0x7F07, true, 0x00000020},   {"Border", 0x7F08, false, kWsBorder},
    {"HorizontalScroll", 0x7F09, false, kWsHScroll}, {"VerticalScroll", 0x7F0A, false, kWsVScroll},
};

constexpr FormMember kStockMembers[] = {
    {"Text", kDispText, FormType::text},
    {"Enabled", kDispEnabled, FormType::boolean},
    {"BackColor", kDispBackColor, FormType::integer},
    {"ForeColor", kDispForeColor, FormType::integer},
};

bool same_name(const std::string& a, const char* b) {
  const size_t n = std::char_traits<char>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

bool parse_int(const std::string& text, int32_t& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty();
}

bool parse_value(FormType type, const std::string& text, FormValue& out) {
  switch (type) {
    case FormType::boolean:
      if (text == "1" || same_name(text, "true")) out.number = 1;
      else if (text == "0" || same_name(text, "false")) out.number = 0;
      else return false;
      return true;
    case FormType::integer: return parse_int(text, out.number);
    case FormType::text: out.text = text; return true;
    case FormType::none: return false;
  }
  return false;
}

std::string value_text(FormType type, const FormValue& v) {
  switch (type) {
    case FormType::boolean: return v.number != 0 ? "1" : "0";
    case FormType::integer: return std::to_string(v.number);
    case FormType::text: return v.text;
    case FormType::none: return {};
  }
  return {};
}

// A dispatch argument as a member value of `type`.
HRESULT value_from_variant(const ts::DispatchCall& call, uint32_t i, FormType type, FormValue& out) {
  ts::Variant v;
  const VARTYPE vt = type == FormType::text ? VT_BSTR : type == FormType::boolean ? VT_BOOL : VT_I4;
  if (HRESULT hr = call.arg_as(i, vt, v); FAILED(hr)) return hr;
  if (type == FormType::text) out.text = ts::utf8_from_bstr(v.bstrVal);
  else if (type == FormType::boolean) out.number = v.boolVal != 0 ? 1 : 0;
  else out.number = v.lVal;
  return S_OK;
}

ts::Variant variant_of(FormType type, const FormValue& v) {
  if (type == FormType::text) return ts::Variant(std::string_view(v.text));
  if (type == FormType::boolean) return ts::Variant(v.number != 0);
  return ts::Variant(v.number);
}

}  // namespace form_control_detail

using namespace form_control_detail;

MyControl::MyControl(const FormKind& kind) : form_kind_(kind) {
  CLWComponentBase::SetNumInputs(0);
  CLWComponentBase::SetNumOutputs(1);
  extent_ = {120, 24};
}

MyControl::~MyControl() = default;

HRESULT MyControl::GetClassID(CLSID* clsid) { return answer_class_id(clsid, form_kind_.identity.clsid); }

std::vector<std::unique_ptr<CLWPropertyPage>> MyControl::ConstructPropPages() {
  std::vector<std::unique_ptr<CLWPropertyPage>> pages;
  pages.push_back(form_kind_.own_page());
  pages.push_back(make_extended_styles_page());
  if (has_font_property()) pages.push_back(make_font_page());
  return pages;
}

void* MyControl::query_more(REFIID riid) {
  if (riid == IDispatch::iid) return static_cast<IDispatch*>(this);
  if (riid == IConnectionPointContainer::iid) return static_cast<IConnectionPointContainer*>(this);
  if (riid == IEventNames::iid) return static_cast<IEventNames*>(this);
  return CLWOleControl::query_more(riid);
}

HRESULT MyControl::SetContainerSite(ILWContainer* site) {
  const HRESULT hr = CLWOleControl::SetContainerSite(site);
  if (SUCCEEDED(hr) && !window_) CreateControlWindow();
  return hr;
}

// Members.

const StyleBitProperty* MyControl::style_property(int32_t id) const {
  for (const StyleBitProperty& p : style_properties())
    if (p.id == id) return &p;
  for (const StyleBitProperty& p : kSharedStyleBits)
    if (p.id == id) return &p;
  return nullptr;
}

bool MyControl::FindMember(const std::string& name, int32_t& id) const {
  for (const FormMember& m : members())
    if (same_name(name, m.name)) return id = m.id, true;
  for (const StyleBitProperty& p : style_properties())
    if (same_name(name, p.name)) return id = p.id, true;
  for (const StyleBitProperty& p : kSharedStyleBits)
    if (same_name(name, p.name)) return id = p.id, true;
  for (const FormMember& m : kStockMembers)
    if (same_name(name, m.name)) return id = m.id, true;
  if (const FormMember* m = font_member(name)) return id = m->id, true;
  return false;
}

bool MyControl::member_info(int32_t id, FormType& type, const char*& args, bool& read_only) const {
  args = nullptr;
  read_only = false;
  for (const FormMember& m : members())
    if (m.id == id) {
      type = m.type;
      args = m.args;
      read_only = m.read_only;
      return true;
    }
  if (style_property(id) != nullptr) {
    type = FormType::boolean;
    return true;
  }
  for (const FormMember& m : kStockMembers)
    if (m.id == id) {
      type = m.type;
      return true;
    }
  if (const FormMember* m = font_member(id)) {
    type = m->type;
    return true;
  }
  return false;
}

HRESULT MyControl::GetMember(int32_t id, FormValue& value) {
  FormType type{};
  const char* args = nullptr;
  bool read_only = false;
  if (!member_info(id, type, args, read_only) || args != nullptr) return DISP_E_MEMBERNOTFOUND;
  if (const FormMember* m = font_member(id)) {
    std::string text;
    get_font_property(m->name, text);
    if (type == FormType::text) value.text = text;
    else value.number = std::atoi(text.c_str());
    return S_OK;
  }
  return get_member(id, value) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT MyControl::PutMember(int32_t id, const FormValue& value) {
  FormType type{};
  const char* args = nullptr;
  bool read_only = false;
  if (!member_info(id, type, args, read_only) || args != nullptr) return DISP_E_MEMBERNOTFOUND;
  if (read_only) return kSetNotSupported;
  if (const FormMember* m = font_member(id)) {
    bool refused = false;
    put_font_property(m->name, type == FormType::text ? value.text : std::to_string(type == FormType::boolean ? (value.number != 0) : value.number),
                      refused);
    return refused ? E_INVALIDARG : S_OK;
  }
  return put_member(id, value);
}

HRESULT MyControl::CallMember(int32_t id, const std::vector<FormValue>& args, FormValue& result) {
  FormType type{};
  const char* kinds = nullptr;
  bool read_only = false;
  if (!member_info(id, type, kinds, read_only) || kinds == nullptr) return DISP_E_MEMBERNOTFOUND;
  if (args.size() != std::char_traits<char>::length(kinds)) return DISP_E_BADPARAMCOUNT;
  return call_member(id, args, result) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

bool MyControl::get_member(int32_t id, FormValue& value) {
  if (const StyleBitProperty* p = style_property(id)) {
    value.number = (p->extended ? IsExStyleSet(p->bits) : IsStyleSet(p->bits)) ? 1 : 0;
    return true;
  }
  switch (id) {
    case kDispText:
      value.text = has_window() && window_->class_name == "EDIT" ? window_->text : text_;
      return true;
    case kDispEnabled: value.number = enabled_ ? 1 : 0; return true;
    case kDispBackColor: value.number = static_cast<int32_t>(back_color_); return true;
    case kDispForeColor: value.number = static_cast<int32_t>(fore_color_); return true;
    default: return false;
  }
}

HRESULT MyControl::put_member(int32_t id, const FormValue& value) {
  if (const StyleBitProperty* p = style_property(id)) {
    const bool on = value.number != 0;
    const bool now = p->extended ? IsExStyleSet(p->bits) : IsStyleSet(p->bits);
    if (p->compares && on == now) return S_OK;
    if (p->extended) SetExStyleBits(p->bits, on);
    else SetStyleBits(p->bits, on);
    Changed();
    if (p->recreates) RecreateKeepingState();
    return S_OK;
  }
  switch (id) {
    case kDispText: set_text(value.text); break;
    case kDispEnabled:
      enabled_ = value.number != 0;
      if (has_window()) window_->enabled = enabled_;
      break;
    case kDispBackColor: back_color_ = static_cast<uint32_t>(value.number); break;
    case kDispForeColor: fore_color_ = static_cast<uint32_t>(value.number); break;
    default: return DISP_E_MEMBERNOTFOUND;
  }
  Changed();
  return S_OK;
}

bool MyControl::call_member(int32_t id, const std::vector<FormValue>&, FormValue&) {
  const auto m = std::find_if(members().begin(), members().end(), [id](const FormMember& f) { return f.id == id; });
  if (m == members().end() || std::string_view(m->name) != "Recalculate") return false;
  Recalculate();
  return true;
}

void MyControl::set_text(std::string text) {
  text_ = std::move(text);
  if (has_window() && window_->class_name == "EDIT") {
    window_->text = text_;
    window_->sel_start = window_->sel_end = static_cast<int32_t>(text_.size());
  }
}

// Named properties as texts.

bool MyControl::property_member(const std::string& name, int32_t& id, FormType& type, bool& read_only) const {
  const char* args = nullptr;
  return FindMember(name, id) && member_info(id, type, args, read_only) && args == nullptr;
}

bool MyControl::get_property(const std::string& name, std::string& value) {
  if (get_font_property(name, value)) return true;
  int32_t id = 0;
  FormType type{};
  bool read_only = false;
  if (!property_member(name, id, type, read_only)) return false;
  FormValue v;
  if (!get_member(id, v)) return false;
  value = value_text(type, v);
  return true;
}

bool MyControl::put_property(const std::string& name, const std::string& value, bool& refused) {
  if (put_font_property(name, value, refused)) return true;
  int32_t id = 0;
  FormType type{};
  bool read_only = false;
  if (!property_member(name, id, type, read_only)) return false;
  FormValue v;
  refused = read_only || !parse_value(type, value, v) || FAILED(put_member(id, v));
  return true;
}

// IDispatch.

HRESULT MyControl::GetIDsOfNames(REFIID riid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (names == nullptr || ids == nullptr) return E_INVALIDARG;
  HRESULT hr = S_OK;
  for (uint32_t i = 0; i < count; ++i) {
    ids[i] = DISPID_UNKNOWN;
    int32_t id = 0;
    // Names are plain wide texts, not counted strings.
    if (i == 0 && names[0] != nullptr && FindMember(ts::utf16_to_utf8(std::u16string_view(names[0])), id))
      ids[0] = id;
    else hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT MyControl::Invoke(DISPID id, REFIID riid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* excep, uint32_t* arg_err) {
  if (riid != IID_NULL) return DISP_E_UNKNOWNINTERFACE;
  if (params == nullptr || (params->cArgs != 0 && params->rgvarg == nullptr)) return E_INVALIDARG;
  FormType type{};
  const char* kinds = nullptr;
  bool read_only = false;
  if (!member_info(id, type, kinds, read_only)) return DISP_E_MEMBERNOTFOUND;
  if (result != nullptr) VariantInit(result);
  ts::DispatchCall call(flags, params, result, excep, arg_err);
  if (kinds != nullptr) {
    if ((flags & DISPATCH_METHOD) == 0) return DISP_E_MEMBERNOTFOUND;
    const size_t n = std::char_traits<char>::length(kinds);
    if (call.count() != n) return DISP_E_BADPARAMCOUNT;
    std::vector<FormValue> args(n);
    for (size_t i = 0; i < n; ++i) {
      const FormType t = kinds[i] == 's' ? FormType::text : FormType::integer;
      if (HRESULT hr = value_from_variant(call, static_cast<uint32_t>(i), t, args[i]); FAILED(hr)) return hr;
    }
    FormValue out;
    if (HRESULT hr = CallMember(id, args, out); FAILED(hr)) return hr;
    if (type != FormType::none) call.set_result(variant_of(type, out));
    return S_OK;
  }
  if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
    if (call.count() != 1) return DISP_E_BADPARAMCOUNT;
    FormValue v;
    if (HRESULT hr = value_from_variant(call, 0, type, v); FAILED(hr)) return hr;
    return PutMember(id, v);
  }
  if ((flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) == 0) return DISP_E_MEMBERNOTFOUND;
  if (call.count() != 0) return DISP_E_BADPARAMCOUNT;
  FormValue v;
  if (HRESULT hr = GetMember(id, v); FAILED(hr)) return hr;
  call.set_result(variant_of(type, v));
  return S_OK;
}

// Events.

void MyControl::FireEvent(int32_t id) {
  fired_.push_back(id);
  if (listener_) listener_(id);
  if (!events_) return;
  // Each connected sink: a method call without arguments; a sink's failure is its own.
  // The outgoing interface is a dispatch interface, so each connection is an IDispatch.
  std::vector<ts::ComPtr<IDispatch>> sinks;
  ts::ComPtr<IEnumConnections> connections;
  if (FAILED(events_->EnumConnections(&connections))) return;
  CONNECTDATA data{};
  while (connections->Next(1, &data, nullptr) == S_OK) {
    sinks.emplace_back(static_cast<IDispatch*>(data.pUnk));
    data.pUnk->Release();
  }
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  for (const ts::ComPtr<IDispatch>& sink : sinks) {
    VARIANT result{};
    sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &none, &result, nullptr, nullptr);
    VariantClear(&result);
  }
}

ts::ConnectionPoint& MyControl::events() {
  if (!events_) events_ = std::make_unique<ts::ConnectionPoint>(*this, events_iid());
  return *events_;
}

HRESULT MyControl::EnumConnectionPoints(IEnumConnectionPoints** points) {
  return ts::enum_connection_points({&events()}, points);
}

HRESULT MyControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
  return ts::find_connection_point({&events()}, riid, point);
}

HRESULT MyControl::GetEventInterface(IID* iid) {
  if (iid == nullptr) return E_POINTER;
  *iid = events_iid();
  return S_OK;
}

const char* MyControl::EventName(DISPID id) {
  switch (id) {
    case kClickEvent: return "Click";
    case -601: return "DblClick";
    case -608: return "Error";
    case 1: return own_event_name();
    default: return nullptr;
  }
}

void MyControl::Recalculate() {
  FireEvent(kRecalculateEvent);
  NotifyChanged(LWCHANGE_RECALCULATE);
}

void MyControl::Changed() {
  SetModifiedFlag();
  NotifyChanged(LWCHANGE_REDRAW);
}

// Window and styles.

void MyControl::CreateControlWindow() {
  FormCreate cs;
  cs.text = text_;
  PreCreateWindow(cs);
  cs.style |= window_style_;
  cs.ex_style |= ex_style_;
  window_ = std::make_unique<FormWindow>();
  window_->class_name = cs.class_name;
  window_->style = cs.style;
  window_->ex_style = cs.ex_style;
  window_->text = cs.text;
  window_->enabled = enabled_;
  OnWindowCreated();
}

void MyControl::DestroyControlWindow() { window_.reset(); }

void MyControl::RecreateKeepingState() {
  if (!window_) return;
  SaveWindowState();
  window_style_ = window_->style;
  ex_style_ = window_->ex_style;
  // The derived mirrors of the styles follow the window too, so that the new window keeps what
  // the old one had.
  SyncStylesFromWindow();
  DestroyControlWindow();
  CreateControlWindow();
  RestoreWindowState();
}

bool MyControl::IsStyleSet(uint32_t bits) const {
  const uint32_t word = window_ ? window_->style : window_style_;
  return (word & bits) == bits;
}

bool MyControl::IsExStyleSet(uint32_t bits) const {
  const uint32_t word = window_ ? window_->ex_style : ex_style_;
  return (word & bits) == bits;
}

void MyControl::SetStyleBits(uint32_t bits, bool on) {
  uint32_t& word = window_ ? window_->style : window_style_;
  word = on ? (word | bits) : (word & ~bits);
}

void MyControl::SetExStyleBits(uint32_t bits, bool on) {
  uint32_t& word = window_ ? window_->ex_style : ex_style_;
  word = on ? (word | bits) : (word & ~bits);
}

void MyControl::SyncStylesFromWindow() {
  if (!window_) return;
  window_style_ = window_->style;
  ex_style_ = window_->ex_style;
}

void MyControl::AmbientEnabledChanged(int32_t value) {
  if (window_) {
    window_->enabled = value != 0;
    return;
  }
  enable_pending_ = true;
  enable_value_ = value == 1;
}

bool MyControl::FilterLButtonDown() { return focus_; }

void MyControl::OnActiveChange(bool active) { focus_ = active; }

// Persistence.

void MyControl::DoPropExchange(CPropExchange& px) {
  CLWOleControl::DoPropExchange(px);
  if (!px.IsLoading() && window_ && window_->class_name == "EDIT") text_ = window_->text;
  px.PX_String("Text", text_);
  px.PX_Bool("Enabled", enabled_);
  auto back = static_cast<int32_t>(back_color_);
  auto fore = static_cast<int32_t>(fore_color_);
  px.PX_Long("BackColor", back);
  px.PX_Long("ForeColor", fore);
  int32_t width = extent_.cx, height = extent_.cy;
  px.PX_Long("Width", width);
  px.PX_Long("Height", height);
  if (!px.IsLoading()) SyncStylesFromWindow();
  auto style = static_cast<int32_t>(window_style_);
  auto ex = static_cast<int32_t>(ex_style_);
  px.PX_Long("WindowStyle", style);
  px.PX_Long("WindowStyleEx", ex);
  int32_t props = props_;
  if (px.GetVersion() > 0x00010000) px.PX_Long("props", props);
  exchange_font(px);
  if (px.IsLoading()) {
    back_color_ = static_cast<uint32_t>(back) & 0xFFFFFFu;
    fore_color_ = static_cast<uint32_t>(fore) & 0xFFFFFFu;
    // Sizes out of reason keep the control's own.
    constexpr int32_t kMaxSide = 1 << 15;
    if (width >= 0 && width <= kMaxSide && height >= 0 && height <= kMaxSide) extent_ = {width, height};
    window_style_ = static_cast<uint32_t>(style);
    ex_style_ = static_cast<uint32_t>(ex);
    props_ = static_cast<uint16_t>(props);
    set_text(text_);
  }
}

HRESULT MyControl::Load(IStream* stream) {
  const HRESULT hr = CLWOleControl::Load(stream);
  if (SUCCEEDED(hr) && window_) {
    DestroyControlWindow();
    CreateControlWindow();
  }
  return hr;
}

// Output port.

void MyControl::OutputValue(double& number, std::string& text, bool& is_text) {
  FormValue v;
  get_member(form_kind_.output_member, v);
  is_text = form_kind_.output_is_text;
  if (is_text) text = std::move(v.text);
  else number = v.number;
}

bool MyControl::OnExecStepEnabled() { return out_ports_.IsConnected(0) && out_ports_.IsReady(0); }

bool MyControl::OnExecStep() {
  double number = 0;
  std::string text;
  bool is_text = false;
  OutputValue(number, text, is_text);
  CLWDataFactory factory;
  CLWDataValue out;
  const bool made = factory.Init() && (is_text ? factory.CreateRealMatrix(&out, 1, 1) && out.SetString(0, 0, text.c_str())
                                               : factory.CreateScalar(&out, number));
  if (!made) {
    FatalErrorMsg("The form control could not make its output value");
    return true;
  }
  out_ports_.Send(0, out);
  StepComplete();
  return true;
}

// Drawing.

void MyControl::OnDraw(ILWCanvas& canvas, const LWRect& bounds) {
  if (applies_pending_enable() && window_ && enable_pending_) {
    window_->enabled = enable_value_;
    enable_pending_ = false;
  }
  // Drawn at another size than its own, the face is drawn at its own size and mapped.
  const LWSize own = extent_;
  if (own.cx > 0 && own.cy > 0 && (bounds.width() != own.cx || bounds.height() != own.cy)) {
    DesignCanvas mapped(canvas, bounds, own);
    draw_face(mapped, {0, 0, own.cx, own.cy}, true);
    return;
  }
  draw_face(canvas, bounds, false);
}

void MyControl::draw_face(ILWCanvas& canvas, const LWRect& face, bool scaled) {
  canvas.SetFont(design_font(face.height()));
  if (window_ && window_->visible() && (!scaled || draws_window_when_scaled())) DrawWindow(canvas, face);
  else DrawDesignImage(canvas, face);
}

LWRect MyControl::DrawDesignFrame(ILWCanvas& canvas, LWRect r) {
  canvas.FillRect(r, back_color_);
  const bool client_edge = IsExStyleSet(kWsExClientEdge);
  auto shrink = [](LWRect& x) { x = {x.left + 1, x.top + 1, std::max(x.left + 1, x.right - 1), std::max(x.top + 1, x.bottom - 1)}; };
  if (IsStyleSet(kWsBorder)) {
    canvas.FrameRect(r, client_edge ? lw_rgb(160, 160, 160) : lw_rgb(0, 0, 0));
    shrink(r);
  }
  if (client_edge) {
    // A sunken edge: dark above and left, light below and right.
    canvas.Line(r.left, r.top, r.right - 1, r.top, lw_rgb(128, 128, 128));
    canvas.Line(r.left, r.top, r.left, r.bottom - 1, lw_rgb(128, 128, 128));
    canvas.Line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, lw_rgb(240, 240, 240));
    canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, lw_rgb(240, 240, 240));
    shrink(r);
  }
  return r;
}

void MyControl::DrawDesignImage(ILWCanvas& canvas, const LWRect& bounds) {
  const LWRect r = DrawDesignFrame(canvas, bounds);
  const std::string text = GetDisplayText();
  // Measured in the design font of the whole face.
  const int32_t height = design_font(bounds.height()).height;
  const int32_t width = static_cast<int32_t>(text.size()) * std::max(1, height * char_width() / text_height());
  const int32_t x = (r.left + r.right) / 2 - width / 2;
  const int32_t y = (r.top + r.bottom) / 2 - height / 2;
  canvas.Text(x, y, text.c_str(), fore_color_);
}

}  // namespace forms
