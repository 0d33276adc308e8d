// CImageviewPropPage: the viewer's view settings (orientation, grey window, zoom), each bound to
// the viewer's property of the same name. The viewer's property sheet shows it, and the module
// serves it as a class of its own that containers make by its ProgID.
#pragma once

#include "controlbase/property_page.h"
#include "lwfc/persist_stream.h"
#include "platform/unknown.h"

// The page's title and fields, in the order they are exchanged.
LWPageInfo imageview_prop_page_info();

class CImageviewPropPage final : public CLWPropertyPage {
 public:
  CImageviewPropPage() : CLWPropertyPage(imageview_prop_page_info()) {}
};

// What the registered page class answers besides its class id (IPersist).
struct IImageviewPropPage : IUnknown {
  static constexpr IID iid = ts::make_guid("7C1D4E92-35A8-4B6F-9E20-8D4F1A6B3C57");
  virtual HRESULT GetPageInfo(LWPageInfo* info) = 0;
};

HRESULT create_imageview_prop_page(IUnknown* outer, REFIID riid, void** object);
