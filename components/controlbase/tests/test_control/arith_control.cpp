// The arithmetic test control: two inputs and three outputs, each output its own result, so that
// data passes through every port separately.
#include <new>

#include "controlbase/ole_control.h"
#include "scale_control.h"
#include "test_classes.h"

namespace {

class ArithControl final : public CLWOleControl {
 public:
  ArithControl() {
    set_label("Arith");
    CLWComponentBase::SetNumInputs(2);
    CLWComponentBase::SetNumOutputs(3);
    extent_ = {80, 60};
  }

  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = CLSID_TestArithControl;
    return S_OK;
  }

 protected:
  bool OnExecStep() override {
    CLWDataValue a, b;
    if (!in_ports_.Recv(0, a) || !in_ports_.Recv(1, b)) {
      FatalErrorMsg("The arithmetic control misses an input");
      return true;
    }
    if (a.Rows() != b.Rows() || a.Columns() != b.Columns() || a.IsComplex() || b.IsComplex()) {
      FatalErrorMsg("The arithmetic control takes real inputs of one size");
      return true;
    }
    const int64_t count = int64_t{a.Rows()} * a.Columns();
    const double* x = a.Lock();
    const double* y = b.Lock();
    for (int port = 0; port < 3; ++port) {
      CLWDataValue out;
      if (x == nullptr || y == nullptr || !out.Clone(a)) break;
      if (double* z = out.Lock()) {
        for (int64_t i = 0; i < count; ++i) z[i] = port == 0 ? x[i] + y[i] : port == 1 ? x[i] - y[i] : x[i] * y[i];
        out.Unlock();
      }
      out_ports_.Send(port, out);
    }
    a.Unlock();
    b.Unlock();
    StepComplete();
    return true;
  }
};

}  // namespace

HRESULT create_arith_control(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) ArithControl;
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}
