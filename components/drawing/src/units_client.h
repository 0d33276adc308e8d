// The engine's units class as this module calls it ("core_units_class.core_units_class"): the
// interface's slots in their order, under the engine's interface id.
#pragma once

#include <cstdint>

#include "platform/unknown.h"
#include "values/records.h"

namespace drawing {

struct IDrawingCoreUnits : IUnknown {
  static constexpr IID iid = ts::make_guid("ECA60E62-A983-11D2-BB19-00104B38A2B5");
  virtual HRESULT find_built_in_unit(int32_t, const char*, int32_t*) = 0;               // 3
  virtual HRESULT getsunit(int32_t, const char*, sUnit*, double*) = 0;                  // 4
  virtual HRESULT find_unit(int32_t, int32_t, const char**) = 0;                        // 5
  virtual HRESULT get_default_unit_dim(int32_t, int32_t, int32_t, int32_t*) = 0;        // 6
  virtual HRESULT get_first_unit(int32_t, int32_t, const char**) = 0;                   // 7
  virtual HRESULT get_next_unit(int32_t, int32_t, const char**) = 0;                    // 8
  virtual HRESULT get_unit_number_of_string(int32_t, const char*, int32_t*) = 0;        // 9
  virtual HRESULT get_unit_string_from_number(int32_t, int32_t, const char**) = 0;      // 10
  virtual HRESULT ScanForUnit(int32_t, const sUnit*, const char**) = 0;                 // 11
  virtual HRESULT NameForUnit(int32_t, int32_t, const char**) = 0;                      // 12
  virtual HRESULT findWhatDim(int32_t system, const double* exponents, int32_t* dimension) = 0;  // 13
  virtual HRESULT get_what_dim(int32_t, int32_t, int32_t*) = 0;                         // 14
  virtual HRESULT get_first_dim(const char**) = 0;                                      // 15
  virtual HRESULT get_next_dim(const char**) = 0;                                       // 16
};

inline constexpr const char* PROGID_DrawingCoreUnits = "core_units_class.core_units_class";
inline constexpr int32_t DRAWING_SI_SYSTEM = 4;

}  // namespace drawing
