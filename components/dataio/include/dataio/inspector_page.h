// The inspector's general property page: a page without fields, also registered as a class of
// its own so that containers can make it by its ProgID.
#pragma once

#include "controlbase/property_page.h"
#include "platform/unknown.h"

namespace dataio {

// The page's description: title and (no) fields.
LWPageInfo inspector_page_info();

class CInspectorPropPage : public CLWPropertyPage {
 public:
  CInspectorPropPage() : CLWPropertyPage(inspector_page_info()) {}
};

// What the registered page class answers.
struct ILWPageDescription : IUnknown {
  static constexpr IID iid = ts::make_guid("5B6E0D2A-2F41-4C8E-9A57-1D3C7B90E412");
  virtual HRESULT GetPageInfo(LWPageInfo* info) = 0;
};

HRESULT create_inspector_prop_page(IUnknown* outer, REFIID riid, void** object);

}  // namespace dataio
