#include "desktop/control_sheet_chain.h"

#include <utility>

#include "platform/com_object.h"
#include "sheetcore/site_services.h"
#include "sheetmath/control_site_services.h"

namespace desk {
namespace {

class ChainedControlSheet final : public ts::ComObject<ChainedControlSheet, IControlPropertySheet> {
 public:
  ChainedControlSheet(ControlSheetRunner run, ts::ComPtr<IControlPropertySheet> next)
      : run_(std::move(run)), next_(std::move(next)) {}

  HRESULT ShowControlProperties(IUnknown* control) override {
    const HRESULT own = run_ ? run_(control) : E_NOINTERFACE;
    if (own != E_NOINTERFACE || !next_) return own;
    return next_->ShowControlProperties(control);
  }

 private:
  ControlSheetRunner run_;
  ts::ComPtr<IControlPropertySheet> next_;
};

}  // namespace

void offer_control_property_sheet(SiteServices& site, ControlSheetRunner run) {
  ts::ComPtr<IControlPropertySheet> before;
  // None offered before: the chain ends here.
  static_cast<void>(site.query(IControlPropertySheet::iid, reinterpret_cast<void**>(before.ReleaseAndGetAddressOf())));
  ts::ComPtr<IControlPropertySheet> sheet(new ChainedControlSheet(std::move(run), std::move(before)));
  site.offer(IControlPropertySheet::iid, sheet.Get());
}

}  // namespace desk
