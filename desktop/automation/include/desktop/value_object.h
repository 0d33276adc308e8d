// The value objects of GetValue: a copy of an engine value (number, text or matrix) as
// VARIANTs, with the unit of a number that had one, so that a script keeps nothing the
// collector manages. Besides, the conversions between engine values and these objects.
#pragma once

#include <string>

#include "desktop/automation_interfaces.h"
#include "platform/com_object.h"
#include "platform/variant.h"

namespace tsauto {

class CTSValueObj final : public ts::ComObject<CTSValueObj, ts::DispatchImpl<CTSValueObj, IValue>> {
 public:
  CTSValueObj(int32_t kind, const VARIANT& real, const VARIANT& imaginary, std::string unit);

  HRESULT get_Kind(int32_t* kind) override;
  HRESULT get_Real(VARIANT* real) override;
  HRESULT get_Imaginary(VARIANT* imaginary) override;
  HRESULT get_Unit(BSTR* unit) override;

  static const ts::DispatchTable<CTSValueObj>& dispatch_table();

  int32_t kind() const { return kind_; }
  const ts::Variant& real() const { return real_; }
  const ts::Variant& imaginary() const { return imaginary_; }
  const std::string& unit() const { return unit_; }

 private:
  int32_t kind_;
  ts::Variant real_;
  ts::Variant imaginary_;
  std::string unit_;
};

enum ValueKind : int32_t { VALUE_NUMBER = 0, VALUE_TEXT = 1, VALUE_MATRIX = 2 };

}  // namespace tsauto
