#include "mathml/value_text.h"

#include "valuetemplates/template_reader.h"

namespace mathml {
namespace {

// Outside text has no arguments: a placeholder in it is malformed.
class NoArguments final : public TemplateArguments {
 public:
  Anyval* value() override { throw "bad format"; }
  Cons* cells() override { throw "bad format"; }
  const char* text() override { throw "bad format"; }
  int integer() override { throw "bad format"; }
  double real() override { throw "bad format"; }
};

}  // namespace

Anyval* read_value_text(ItsAllocator* gc, const std::string& text) {
  NoArguments none;
  const char* cursor = text.c_str();
  return read_template_value_with(gc, &cursor, none);
}

}  // namespace mathml
