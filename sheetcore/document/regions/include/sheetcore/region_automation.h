// The region automation interface that scripts hold.
#pragma once

#include "platform/error_info.h"
#include "platform/unknown.h"

struct ITessaryRegion : IUnknown {
  static constexpr IID iid = ts::make_guid("0F8C6002-AE35-11D1-B19D-0060971E663A");
};
