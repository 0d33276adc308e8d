#include "unit_object.h"

#include <cstring>

namespace tsscript {

QObject* create_script_object(const char* class_name) {
  if (class_name != nullptr && std::strcmp(class_name, "Unit") == 0) return new CUnit;
  return nullptr;
}

}  // namespace tsscript
