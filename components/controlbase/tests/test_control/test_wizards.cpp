// The scale control's test wizards, one class each: how a wizard answers and whether it prepares
// the control it chose are rows of a table.
#include <new>
#include <string>

#include "controlbase/wizard.h"
#include "scale_control.h"
#include "test_classes.h"

namespace {

struct TestWizardKind {
  unsigned answer;  // 1 goes on, anything else cancels
  bool prepares;
};
constexpr TestWizardKind kChoosingWizard{1, true};
constexpr TestWizardKind kCancelledWizard{2, true};
constexpr TestWizardKind kRefusingWizard{1, false};

bool put_text(ILWObject* object, const char* name, const std::string& value) {
  ts::ComPtr<ILWProperties> props;
  return SUCCEEDED(object->QueryInterface(ILWProperties::iid, reinterpret_cast<void**>(props.ReleaseAndGetAddressOf()))) &&
         props && SUCCEEDED(props->SetProperty(name, value.c_str()));
}

class TestWizard final : public CLWWizard {
 public:
  explicit TestWizard(const TestWizardKind& kind) : kind_(kind) {}

 protected:
  unsigned OnInvokeWizard(uintptr_t, CLSID* clsid) override {
    if (kind_.answer == 1) *clsid = CLSID_TestScaleControl;
    return kind_.answer;
  }
  bool OnPreInitObject(ILWObject* object) override {
    const auto lent = lwfc::find_service_table<TestWizardGain>(wizard_services());
    const int gain = lent ? lent->table().gain : TestWizardGain{}.gain;
    return kind_.prepares && put_text(object, "Gain", std::to_string(gain)) && put_text(object, "Caption", "wizard");
  }
  // Placed: the control has its container.
  bool OnPostInitObject(ILWObject* object) override {
    ts::ComPtr<ILWContainer> site;
    const bool sited = SUCCEEDED(object->GetContainerSite(site.ReleaseAndGetAddressOf())) && site;
    return put_text(object, "Caption", sited ? "wizard placed" : "wizard unsited");
  }

 private:
  TestWizardKind kind_;
};

HRESULT create_test_wizard(const TestWizardKind& kind, IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* w = new (std::nothrow) TestWizard(kind);
  if (w == nullptr) return E_OUTOFMEMORY;
  w->AddRef();
  const HRESULT hr = w->QueryInterface(riid, object);
  w->Release();
  return hr;
}

}  // namespace

HRESULT create_scale_wizard(IUnknown* outer, REFIID riid, void** object) {
  return create_test_wizard(kChoosingWizard, outer, riid, object);
}
HRESULT create_cancelled_wizard(IUnknown* outer, REFIID riid, void** object) {
  return create_test_wizard(kCancelledWizard, outer, riid, object);
}
HRESULT create_refusing_wizard(IUnknown* outer, REFIID riid, void** object) {
  return create_test_wizard(kRefusingWizard, outer, riid, object);
}
