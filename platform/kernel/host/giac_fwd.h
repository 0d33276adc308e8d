// The kernel library's value and context types, declared for headers that only pass them on.
#pragma once

namespace giac {
class gen;
class context;
}  // namespace giac
