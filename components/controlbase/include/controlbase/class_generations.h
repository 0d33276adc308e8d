// Components whose class changed between worksheet generations: the class a component has in a
// given generation, and the generation to record for a component.
#pragma once

#include <cstdint>
#include <string>

#include "platform/guid.h"

// The newest worksheet generation a component records.
inline constexpr uint16_t kNewestComponentGeneration = 31100;

// The class of `clsid`'s component in `version`; the zero class when the class has no
// generations or the version is outside their range.
CLSID component_class_in_generation(uint16_t version, const CLSID& clsid);
// The generation to record for a component of that class (or class text "{...}") in `version`.
uint16_t component_object_version(const CLSID& clsid, uint16_t version);
uint16_t component_object_version(const std::string& class_text, uint16_t version);
