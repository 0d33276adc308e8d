#include "mathml/presentation_writer.h"

#include <sstream>

#include "mathml/block_alloc.h"
#include "mathml/presentation_factory.h"

namespace mathml {
namespace {

constexpr size_t ARENA_BLOCK = 4096;

}  // namespace

std::string write_presentation_mathml(ItsAllocator* gc, Anyval* value,
                                      const PresentationOptions& options) {
  block_alloc arena(ARENA_BLOCK);
  current_allocator_scope scope(&arena);
  MLPresentationFactory factory(arena, gc, options.escape, options.units, options.unit_system,
                                options.prefix);
  MLExpr* root = factory.make_wrapped("math", factory.translate(value));
  root->set_attribute(arena, "mode", "display");
  std::ostringstream text;
  IndentWriter writer(text);
  root->write(writer);
  if (options.arena_bytes != nullptr) *options.arena_bytes = arena.bytes_reserved();
  return text.str();
}

}  // namespace mathml
