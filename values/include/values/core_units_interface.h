// ICoreUnits: the engine's unit systems and unit names, as the engine serves them and as the
// components that ask for them call them.
#pragma once

#include <cstdint>

#include "platform/unknown.h"
#include "values/records.h"

// Unit systems.
inline constexpr int32_t NO_UNITS = 0;
inline constexpr int32_t MKS_SYSTEM = 1;
inline constexpr int32_t CGS_SYSTEM = 2;
inline constexpr int32_t USCUST_SYSTEM = 3;
inline constexpr int32_t SI_SYSTEM = 4;

// Each method answers an HRESULT and its result through its last argument. Names returned are
// constant texts of the unit tables.
struct ICoreUnits : IUnknown {
  static constexpr IID iid = ts::make_guid("ECA60E62-A983-11D2-BB19-00104B38A2B5");

  // Index of the unit named exactly so, or -1.
  virtual HRESULT find_built_in_unit(int32_t system, const char* name, int32_t* index) = 0;  // 3
  // Fills the nine exponents of *unit (kind and delayed value untouched) and the magnitude;
  // 0 when found, 1 when not found or for NO_UNITS.
  virtual HRESULT getsunit(int32_t system, const char* name, sUnit* unit,
                           double* magnitude) = 0;                                         // 4
  virtual HRESULT find_unit(int32_t system, int32_t index, const char** name) = 0;         // 5
  virtual HRESULT get_default_unit_dim(int32_t system, int32_t dimension, int32_t check_far,
                                       int32_t* index) = 0;                                // 6
  virtual HRESULT get_first_unit(int32_t system, int32_t dimension, const char** name) = 0;  // 7
  virtual HRESULT get_next_unit(int32_t system, int32_t dimension, const char** name) = 0;   // 8
  virtual HRESULT get_unit_number_of_string(int32_t system, const char* name,
                                            int32_t* index) = 0;                           // 9
  virtual HRESULT get_unit_string_from_number(int32_t system, int32_t index,
                                              const char** name) = 0;                      // 10
  virtual HRESULT ScanForUnit(int32_t system, const sUnit* unit, const char** name) = 0;   // 11
  virtual HRESULT NameForUnit(int32_t system, int32_t base_dimension, const char** name) = 0;  // 12
  virtual HRESULT findWhatDim(int32_t system, const double* exponents, int32_t* dimension) = 0;  // 13
  virtual HRESULT get_what_dim(int32_t system, int32_t index, int32_t* dimension) = 0;     // 14
  virtual HRESULT get_first_dim(const char** name) = 0;                                    // 15
  virtual HRESULT get_next_dim(const char** name) = 0;                                     // 16
};

// The units class's version-independent name, which components create it by.
inline constexpr const char* PROGID_CoreUnits9_Independent = "core_units_class.core_units_class";
