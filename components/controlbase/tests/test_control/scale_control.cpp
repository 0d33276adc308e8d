// The test control: one input, one output; the output is the input times "Gain". A click while
// active counts in "Clicks"; "Hang" makes a step never finish and "Fail" reports a fatal error.
// While active it asks for the cross pointer over its face, counts context-menu requests in
// "Menus" and answers them itself when "OwnMenu" is set.
#include "scale_control.h"
#include "test_classes.h"

#include <charconv>
#include <cmath>
#include <new>
#include <string>

#include "controlbase/ole_control.h"
#include "controlbase/registration.h"
#include "platform/com_server.h"

namespace {

bool parse_number(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end && !text.empty() && std::isfinite(out);
}

std::string number_text(double v) {
  char buffer[32];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, p) : "0";
}

class ScalePage : public CLWPropertyPage {
 public:
  ScalePage()
      : CLWPropertyPage({"Scale",
                         {{LWPageField::real, "Gain", "Gain", {}},
                          {LWPageField::text, "Caption", "Caption", {}},
                          {LWPageField::check, "Hang", "Hang the step", {}}}}) {}
  void OnPropApply(CLWOleControl*) override { ++applied; }
  int applied = 0;
};

class ScaleControl final : public CLWOleControl {
 public:
  ScaleControl() {
    set_label("Scale");
    set_icon(1);
    CLWComponentBase::SetNumInputs(1);
    CLWComponentBase::SetNumOutputs(1);
    LWMenu menu(1);
    menu[0].kind = LWMenuItem::popup;
    menu[0].text = "Scale";
    menu[0].items.resize(3);
    menu[0].items[0] = {LWMenuItem::command, kScaleResetClicks, "Reset clicks", true, false, {}};
    menu[0].items[1].kind = LWMenuItem::separator;
    menu[0].items[2] = {LWMenuItem::command, kScaleDoubleGain, "Double gain", true, false, {}};
    LoadContextMenu(std::move(menu));
    extent_ = {120, 40};
  }

  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_TestScaleControl;
    return S_OK;
  }

  void DoPropExchange(CPropExchange& px) override {
    CLWOleControl::DoPropExchange(px);
    std::string gain = number_text(gain_);
    px.PX_String("Gain", gain);
    double g = 0;
    if (px.IsLoading() && parse_number(gain, g)) gain_ = g;
    px.PX_String("Caption", caption_);
    px.PX_Long("Clicks", clicks_);
    px.PX_Bool("Hang", hang_);
    px.PX_Bool("Fail", fail_);
    px.PX_Long("Width", extent_.cx);
    px.PX_Long("Height", extent_.cy);
  }

 protected:
  bool OnExecStep() override {
    if (hang_) return true;  // never reports the end
    if (fail_) {
      FatalErrorMsg("The scale control failed");
      return true;
    }
    CLWDataValue in, out;
    if (!in_ports_.Recv(0, in) || !out.Clone(in)) {
      FatalErrorMsg("The scale control has no input");
      return true;
    }
    const int64_t count = int64_t{out.Rows()} * out.Columns();
    if (double* re = out.Lock()) {
      for (int64_t i = 0; i < count; ++i) re[i] *= gain_;
      out.Unlock();
    }
    if (double* im = out.LockImaginary()) {
      for (int64_t i = 0; i < count; ++i) im[i] *= gain_;
      out.UnlockImaginary();
    }
    out_ports_.Send(0, out);
    StepComplete();
    return true;
  }

  std::vector<std::unique_ptr<CLWPropertyPage>> ConstructPropPages() override {
    std::vector<std::unique_ptr<CLWPropertyPage>> pages;
    pages.push_back(std::make_unique<ScalePage>());
    return pages;
  }

  bool get_property(const std::string& name, std::string& value) override {
    if (name == "Gain") value = number_text(gain_);
    else if (name == "Caption") value = caption_;
    else if (name == "Clicks") value = std::to_string(clicks_);
    else if (name == "Hang") value = hang_ ? "1" : "0";
    else if (name == "Fail") value = fail_ ? "1" : "0";
    else if (name == "Menus") value = std::to_string(menus_);
    else if (name == "OwnMenu") value = own_menu_ ? "1" : "0";
    else return false;
    return true;
  }

  bool put_property(const std::string& name, const std::string& value, bool& refused) override {
    double number = 0;
    if (name == "Gain") {
      refused = !parse_number(value, number);
      if (!refused) gain_ = number;
    } else if (name == "Caption") {
      caption_ = value;
    } else if (name == "Clicks") {
      refused = !parse_number(value, number) || number < 0 || number > 1e9;
      if (!refused) clicks_ = static_cast<int32_t>(number);
    } else if (name == "Hang" || name == "Fail" || name == "OwnMenu") {
      refused = value != "0" && value != "1";
      if (!refused) (name == "Hang" ? hang_ : name == "Fail" ? fail_ : own_menu_) = value == "1";
    } else {
      return false;
    }
    return true;
  }

  void OnCommand(uint32_t id) override {
    if (id == kScaleResetClicks) clicks_ = 0;
    if (id == kScaleDoubleGain) gain_ *= 2;
    SetModifiedFlag();
    NotifyChanged(LWCHANGE_REDRAW);
  }

  void OnUpdateCommand(LWMenuItem& item) override {
    if (item.id == kScaleResetClicks) item.enabled = clicks_ > 0;
  }

  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override {
    canvas.FillRect(bounds, lw_rgb(240, 248, 255));
    canvas.FrameRect(bounds, IsActive() == S_OK ? lw_rgb(0, 0, 255) : lw_rgb(0, 0, 0));
    const std::string text = (caption_.empty() ? label() : caption_) + " x" + number_text(gain_) + " (" +
                             std::to_string(clicks_) + ")";
    canvas.Text(bounds.left + 4, bounds.top + 4, text.c_str(), lw_rgb(0, 0, 0));
  }

  LWCursor OnSetCursor(int32_t, int32_t) override { return LWCURSOR_CROSS; }

  bool OnContextMenu(int32_t, int32_t) override {
    ++menus_;
    ts::ComPtr<ILWContainer> site;
    if (SUCCEEDED(GetContainerSite(site.ReleaseAndGetAddressOf())) && site) {
      ts::ComPtr<ITestMenuHook> hook;
      if (SUCCEEDED(site->QueryInterface(ITestMenuHook::iid, reinterpret_cast<void**>(hook.ReleaseAndGetAddressOf()))) &&
          hook)
        hook->OnControlMenu();
    }
    return own_menu_;
  }

  bool OnMouse(uint32_t message, int32_t, int32_t) override {
    if (message != LWM_LBUTTONDOWN) return false;
    ++clicks_;
    SetModifiedFlag();
    NotifyChanged(LWCHANGE_REDRAW);
    return true;
  }

 private:
  double gain_ = 2;
  std::string caption_;
  int32_t clicks_ = 0;
  bool hang_ = false;
  bool fail_ = false;
  bool own_menu_ = false;
  int32_t menus_ = 0;
};

HRESULT create_scale_control(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) ScaleControl;
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}

const ts::ClassEntry kScaleClasses[] = {
    {CLSID_TestScaleControl, PROGID_TestScaleControl, "Test scale control", create_scale_control,
     PROGID_TestScaleControl, "Apartment", true},
    {CLSID_TestArithControl, PROGID_TestArithControl, "Test arithmetic control", create_arith_control,
     PROGID_TestArithControl, "Apartment", true},
    {CLSID_TestScaleWizard, PROGID_TestScaleWizard, "Test scale wizard", create_scale_wizard, PROGID_TestScaleWizard,
     "Apartment", true},
    {CLSID_TestCancelledWizard, PROGID_TestCancelledWizard, "Test cancelled wizard", create_cancelled_wizard,
     PROGID_TestCancelledWizard, "Apartment", true},
    {CLSID_TestRefusingWizard, PROGID_TestRefusingWizard, "Test refusing wizard", create_refusing_wizard,
     PROGID_TestRefusingWizard, "Apartment", true},
    {CLSID_TestBuddyScale, PROGID_TestBuddyScale, "Test buddy scale control", create_buddy_scale,
     PROGID_TestBuddyScale, "Apartment", true},
    {CLSID_TestNotebook, PROGID_TestNotebook, "Test notebook", create_notebook, PROGID_TestNotebook, "Apartment",
     true},
};
constexpr const char* kTestWizards[] = {PROGID_TestScaleWizard, PROGID_TestCancelledWizard, PROGID_TestRefusingWizard};

}  // namespace

TS_COM_SERVER_OBJECTS(kScaleClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kScaleClasses, static_cast<const void*>(&kScaleClasses));
  if (FAILED(hr)) return hr;
  bool marked = TsxAddTsryKey(PROGID_TestScaleControl, NAME_TestScaleControl, 8);
  for (const char* wizard : kTestWizards) marked = TsxAddWizardKey(wizard, 7) && marked;
  return marked ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kScaleClasses); }
