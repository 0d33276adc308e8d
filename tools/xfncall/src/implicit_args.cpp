#include "implicit_args.h"

#include <cstring>

namespace xfncall {
namespace {

const char* identifier_name(const sAnyval* v) {
  if (is_pseudo_pointer(v) || v->type != Id) return nullptr;
  return as<aIdentifier>(v)->name();
}

}  // namespace

Values implicit_args(ItsAllocator* gc, const sCons* hidden, const EngineSettings& settings) {
  Values values;
  for (const sCons* cell = hidden; cell; cell = cell->_tl) {
    const char* name = identifier_name(cell->_hd);
    if (!name) throw ImplicitArgError("an implicit argument is not an identifier");
    if (std::strcmp(name, "TOL") == 0)
      values.push_back(make_number(gc, settings.tol, 0));
    else if (std::strcmp(name, "CTOL") == 0)
      values.push_back(make_number(gc, settings.ctol, 0));
    else if (std::strcmp(name, "ORIGIN") == 0)
      values.push_back(make_number(gc, settings.origin, 0));
    else if (std::strcmp(name, "CWD") == 0)
      values.push_back(make_string(gc, settings.cwd));
    else
      throw ImplicitArgError(std::string("unknown implicit argument ") + name);
  }
  return values;
}

}  // namespace xfncall
