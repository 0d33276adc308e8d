// The stored forms of the table control: the binary archive of the oldest generations (value,
// labels, sizes, fonts) and the keyed property layouts. Any bytes load into a table or are
// refused, never a crash or a runaway allocation.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "compbase/prop_exchange.h"
#include "controlbase/snapin_archive.h"
#include "gridctrl/grid_ctrl.h"

namespace {

class FuzzGrid final : public CGridCtrl {
 public:
  FuzzGrid() { AddRef(); }
  HRESULT GetClassID(CLSID* clsid) override {
    *clsid = CLSID{};
    return S_OK;
  }
  bool OnExecStep() override { return false; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  auto* grid = new FuzzGrid;
  const std::span<const uint8_t> rest(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
    case 1: {
      SnapinStream in(std::vector<uint8_t>(rest.begin(), rest.end()));
      CSnapinArchive ar(in);
      try {
        grid->Serialize(ar, data[0] % 3 == 0 ? 30600 : 30800);
      } catch (const SnapinArchiveError&) {
      }
      break;
    }
    default: {
      CPropExchange px(true);
      if (CPropExchange::Load(rest, px)) grid->DoPropExchange(px);
      break;
    }
  }
  // Whatever loaded can be laid out and its cells formatted.
  grid->FitToData(0, 0);
  GridCellRecord record;
  std::string text;
  grid->FormatCell(0, 0, record, text);
  grid->Release();
  return 0;
}
