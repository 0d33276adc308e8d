// The units class ("core_units_class.core_units_class11"): the constant unit tables of the four
// unit systems and the list of dimensions, in the language of the user's resources.
#pragma once

#include "platform/com_object.h"
#include "core/core_units.h"

class CoreUnits final : public ts::ComObject<CoreUnits, ICoreUnits> {
 public:
  HRESULT find_built_in_unit(int32_t system, const char* name, int32_t* index) override;
  HRESULT getsunit(int32_t system, const char* name, sUnit* unit, double* magnitude) override;
  HRESULT find_unit(int32_t system, int32_t index, const char** name) override;
  HRESULT get_default_unit_dim(int32_t system, int32_t dimension, int32_t check_far,
                               int32_t* index) override;
  HRESULT get_first_unit(int32_t system, int32_t dimension, const char** name) override;
  HRESULT get_next_unit(int32_t system, int32_t dimension, const char** name) override;
  HRESULT get_unit_number_of_string(int32_t system, const char* name, int32_t* index) override;
  HRESULT get_unit_string_from_number(int32_t system, int32_t index, const char** name) override;
  HRESULT ScanForUnit(int32_t system, const sUnit* unit, const char** name) override;
  HRESULT NameForUnit(int32_t system, int32_t base_dimension, const char** name) override;
  HRESULT findWhatDim(int32_t system, const double* exponents, int32_t* dimension) override;
  HRESULT get_what_dim(int32_t system, int32_t index, int32_t* dimension) override;
  HRESULT get_first_dim(const char** name) override;
  HRESULT get_next_dim(const char** name) override;
};

// Tests: forgets the enumeration cursors and the language chosen.
void reset_core_units_state();
