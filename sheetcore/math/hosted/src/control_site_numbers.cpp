// The number settings a control's site gives the control: the ambient numbers of its region.
#include "control_site.h"

#include "display/numerical_format.h"
#include "sheetcore/document.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

HRESULT ControlSite::GetAmbient(int32_t dispid, int64_t* value) {
  if (value == nullptr) return E_POINTER;
  if (dispid < 750 || dispid > 765) return DISP_E_MEMBERNOTFOUND;
  CLWEqItem* eq_item = item_ != nullptr ? item_->back_link : nullptr;
  eqRegion* region = eq_item != nullptr ? eq_item->region() : nullptr;
  docDocument* doc = region != nullptr ? region->document() : nullptr;
  if (doc == nullptr) return E_FAIL;
  const NumericalFormat own = region->answer_format();
  const NumericalFormat& sheet = doc->settings().format;
  switch (dispid) {
    case 750: *value = static_cast<unsigned char>(own.GetRadix()); break;
    case 751: *value = static_cast<unsigned char>(sheet.GetImaginary()); break;
    case 752: *value = own.GetThreshold(); break;
    case 753: *value = sheet.GetZeroTol(); break;
    case 754: *value = own.GetComplexTol(); break;
    case 755: *value = own.GetDisplayPrecision(); break;
    case 756: *value = own.GetTrailingZeros(); break;
    case 757: *value = static_cast<unsigned char>(sheet.GetDimChar()); break;
    case 758: *value = own.GetViewAsMatrix() == 1 ? 1 : 0; break;
    case 759: *value = own.GetExpandNested() & 0xFFFF; break;
    case 760: *value = own.GetFormatUnits() & 0xFFFF; break;
    case 761: *value = own.GetReduceUnits() & 0xFFFF; break;
    case 762: *value = own.GetNotation(); break;
    case 763: *value = own.GetUseMixedNumbers() & 0xFFFF; break;
    case 764: *value = own.GetFractionPrecision() & 0xFFFF; break;
    default: *value = eq_item->alignment(); break;  // 765
  }
  return S_OK;
}
