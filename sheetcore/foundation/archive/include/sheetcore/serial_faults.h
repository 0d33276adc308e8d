// Serial codes of stored values a field cannot hold, and what a refusal says of each.
#pragma once

#include <cstdint>
#include <string>

#include "sheetcore/serial_exception.h"

enum SerialFieldFault : int32_t {
  BOX_OUTSIDE = 21,           // a box outside the worksheet's coordinate space
  NUMBER_TEXT_NO_NUMBER = 22, // a name that starts as a number holds what no number holds
  NAME_CONTROL_BYTE = 23,     // a name with a control byte
  LEGACY_BODY_UNREADABLE = 24, // a body of the text generations that yields nothing readable
  LEGACY_TEXT_NOT_KEPT = 25,   // an equation of the text generations whose text, written again,
                               // reads back as another one
  LEGACY_PICTURE_UNREADABLE = 26,  // a picture of the text generations whose header or data
                                   // does not read
};

// The text of a field fault; null for other codes.
inline const char* serial_fault_text(int32_t code) {
  switch (code) {
    case BOX_OUTSIDE: return "a box outside the worksheet";
    case NUMBER_TEXT_NO_NUMBER: return "a number text that is no number";
    case NAME_CONTROL_BYTE: return "a name with a control character";
    case LEGACY_BODY_UNREADABLE: return "a text-generation body that cannot be read";
    case LEGACY_TEXT_NOT_KEPT: return "an equation whose text does not read back as itself";
    case LEGACY_PICTURE_UNREADABLE: return "a picture whose header or data cannot be read";
    default: return nullptr;
  }
}

// Why a value could not be written, for a fault met while saving.
inline std::string serial_write_fault_text(int32_t code) {
  if (const char* field = serial_fault_text(code)) return std::string("it holds ") + field;
  switch (code) {
    case tsSerialException::WRONG_REFERENCE: return "it refers to a value of the wrong kind";
    case tsSerialException::WRITE_FAILED: return "its data could not be written";
    default: return "it could not be written (code " + std::to_string(code) + ")";
  }
}
