// The buddy test pair: a notebook document keeping a factor, and a control that names a new
// notebook as its buddy and scales its input by the notebook's factor. Both count the presses
// they take ("Clicks"); the notebook keeps the verbs it ran ("Verbs") and offers its container
// the verbs "&Edit" (0) and "&Open" (1), or those "VerbNames" sets; the control's style and buddy
// flags are set through "Style" and "BuddyFlags".
#include <charconv>
#include <cmath>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "controlbase/wizard.h"
#include "lwfc/verb_interfaces.h"
#include "scale_control.h"
#include "test_classes.h"

namespace {

std::string factor_text(double v) {
  char buffer[32];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  return ec == std::errc() ? std::string(buffer, p) : "1";
}

// "&Edit;&Open": a verb per name, numbered from 0; a name starting with "~" is greyed, one
// starting with "-" is left off the container's menu. A verb -7 (properties) is never listed.
std::vector<LWVerbInfo> notebook_verbs(const std::string& names) {
  std::vector<LWVerbInfo> verbs{{-7, "&Properties", false, true}};
  int32_t number = 0;
  for (size_t start = 0; start < names.size();) {
    size_t end = names.find(';', start);
    if (end == std::string::npos) end = names.size();
    std::string name = names.substr(start, end - start);
    LWVerbInfo verb;
    verb.verb = number++;
    verb.greyed = !name.empty() && name.front() == '~';
    verb.on_container_menu = name.empty() || name.front() != '-';
    if (verb.greyed || !verb.on_container_menu) name.erase(0, 1);
    verb.name = std::move(name);
    verbs.push_back(std::move(verb));
    start = end + 1;
  }
  return verbs;
}

class Notebook final : public CLWOleControl, public ILWVerbs {
 public:
  Notebook() {
    set_label("Notebook");
    extent_ = {90, 30};
  }
  HRESULT QueryInterface(REFIID riid, void** object) override { return CLWOleControl::QueryInterface(riid, object); }
  uint32_t AddRef() override { return CLWOleControl::AddRef(); }
  uint32_t Release() override { return CLWOleControl::Release(); }
  HRESULT EnumVerbs(std::vector<LWVerbInfo>* verbs) override {
    if (verbs == nullptr) return E_POINTER;
    *verbs = notebook_verbs(verb_names_);
    return S_OK;
  }
  HRESULT GetUserType(std::string* name) override {
    if (name == nullptr) return E_POINTER;
    *name = "Notebook";
    return S_OK;
  }
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_TestNotebook;
    return S_OK;
  }
  HRESULT DoVerb(int32_t verb) override {
    verbs_ += std::to_string(verb) + ";";
    return CLWOleControl::DoVerb(verb);
  }
  void DoPropExchange(CPropExchange& px) override {
    CLWOleControl::DoPropExchange(px);
    std::string factor = factor_text(factor_);
    px.PX_String("Factor", factor);
    double f = 0;
    if (px.IsLoading() && read_factor(factor, f)) factor_ = f;
  }

 protected:
  // A document: it takes no part in a network.
  bool OnExecStep() override { return true; }
  bool get_property(const std::string& name, std::string& value) override {
    if (name == "Verbs") value = verbs_;
    else if (name == "VerbNames") value = verb_names_;
    else if (name == "Clicks") value = std::to_string(clicks_);
    else if (name == "Factor") value = factor_text(factor_);
    else return false;
    return true;
  }
  bool OnMouse(uint32_t message, int32_t, int32_t) override {
    if (message == LWM_LBUTTONDOWN) ++clicks_;
    return true;
  }
  void* query_more(REFIID riid) override {
    if (riid == ILWVerbs::iid) return static_cast<ILWVerbs*>(this);
    return CLWOleControl::query_more(riid);
  }
  bool put_property(const std::string& name, const std::string& value, bool& refused) override {
    if (name == "VerbNames") {
      verb_names_ = value;
      return true;
    }
    if (name != "Factor") return false;
    double f = 0;
    refused = !read_factor(value, f);
    if (!refused) factor_ = f;
    return true;
  }
  void OnDraw(ILWCanvas& canvas, const LWRect& bounds) override {
    canvas.FillRect(bounds, lw_rgb(255, 255, 224));
    canvas.Text(bounds.left + 2, bounds.top + 2, ("Notebook x" + factor_text(factor_)).c_str(), lw_rgb(0, 0, 0));
  }

 private:
  static bool read_factor(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end && !text.empty() && std::isfinite(out);
  }
  double factor_ = 1;
  std::string verbs_;
  std::string verb_names_ = "&Edit;&Open";
  int clicks_ = 0;
};

class BuddyScale final : public CLWBuddyControl {
 public:
  BuddyScale() {
    set_label("Buddy scale");
    CLWComponentBase::SetNumInputs(1);
    CLWComponentBase::SetNumOutputs(1);
    SetBuddyInfo(CLSID_TestNotebook, "", LWBUDDY_NEW);
  }
  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_TestBuddyScale;
    return S_OK;
  }
  // The buddy flags are kept with the control's state.
  void DoPropExchange(CPropExchange& px) override {
    CLWBuddyControl::DoPropExchange(px);
    int32_t flags = static_cast<int32_t>(buddy_flags_);
    if (px.PX_Long("BuddyFlags", flags) && px.IsLoading()) set_buddy_flags(static_cast<uint32_t>(flags));
  }
 protected:
  bool get_property(const std::string& name, std::string& value) override {
    if (name != "Clicks") return false;
    value = std::to_string(clicks_);
    return true;
  }
  bool put_property(const std::string& name, const std::string& value, bool& refused) override {
    if (name != "Style" && name != "BuddyFlags") return false;
    uint32_t number = 0;
    refused = std::from_chars(value.data(), value.data() + value.size(), number).ec != std::errc();
    if (refused) return true;
    if (name == "Style")
      SetLWObjectStyle(static_cast<int32_t>(number));
    else
      set_buddy_flags(LWBUDDY_NEW | number);
    return true;
  }
  void set_buddy_flags(uint32_t flags) {
    buddy_flags_ = flags;
    SetBuddyInfo(CLSID_TestNotebook, "", flags);
  }
  bool OnMouse(uint32_t message, int32_t, int32_t) override {
    if (message == LWM_LBUTTONDOWN) ++clicks_;
    return true;
  }
  bool OnExecStep() override {
    ts::ComPtr<ILWProperties> notebook;
    std::string factor_text;
    double factor = 0;
    if (buddy() == nullptr ||
        FAILED(buddy()->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(notebook.ReleaseAndGetAddressOf()))) ||
        !notebook || FAILED(notebook->GetProperty("Factor", &factor_text)) ||
        std::from_chars(factor_text.data(), factor_text.data() + factor_text.size(), factor).ec != std::errc()) {
      FatalErrorMsg("The buddy scale control has no notebook");
      return true;
    }
    CLWDataValue in, out;
    if (!in_ports_.Recv(0, in) || !out.Clone(in) || out.IsComplex()) {
      FatalErrorMsg("The buddy scale control takes a real input");
      return true;
    }
    const int64_t count = int64_t{out.Rows()} * out.Columns();
    if (double* re = out.Lock()) {
      for (int64_t i = 0; i < count; ++i) re[i] *= factor;
      out.Unlock();
    }
    out_ports_.Send(0, out);
    StepComplete();
    return true;
  }

 private:
  int clicks_ = 0;
  uint32_t buddy_flags_ = LWBUDDY_NEW;
};

template <class T>
HRESULT create_test_object(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* made = new (std::nothrow) T;
  if (made == nullptr) return E_OUTOFMEMORY;
  made->AddRef();
  const HRESULT hr = made->QueryInterface(riid, object);
  made->Release();
  return hr;
}

}  // namespace

HRESULT create_buddy_scale(IUnknown* outer, REFIID riid, void** object) {
  return create_test_object<BuddyScale>(outer, riid, object);
}
HRESULT create_notebook(IUnknown* outer, REFIID riid, void** object) {
  return create_test_object<Notebook>(outer, riid, object);
}
