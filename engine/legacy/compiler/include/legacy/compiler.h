// The legacy compiler component ("Compiler.Compiler.1"): translates the source of one entry of
// the globals list into the core form the interpreter runs, resolving every name to a local, an
// earlier entry, a built-in variable, a built-in constant or a built-in function of the classic
// table, and recording what the entry depends on.
#pragma once

#include <cstdint>

#include "platform/com_object.h"
#include "values/engine_callback.h"
#include "values/function_manager.h"
#include "values/views.h"

struct ICoreUnits;

namespace legacy {

inline constexpr CLSID CLSID_Compiler = ts::make_guid("C78ED02E-6848-4B1B-B66B-0931087C79DB");
inline constexpr const char* PROGID_Compiler = "Compiler.Compiler.1";
inline constexpr const char* PROGID_Compiler_Independent = "Compiler.Compiler";

// What the engine hands to the compiler's Initialize (as its site). With a units object the
// unit analysis knows the unit names of the engine's unit system.
struct CompilerSite {
  ItsAllocator* allocator;
  IFunctionManager* functions;
  const int32_t* builtin_anchor;
  ICoreUnits* units = nullptr;
  const int32_t* unit_system = nullptr;
};

// The unit names of a unit system: a name of the system is its magnitude in values.
struct UnitNames {
  ICoreUnits* units = nullptr;
  int32_t system = 0;
};

// Identifier kinds of the core form (sIdentifier::_idtype).
inline constexpr int32_t ID_LOCAL = 0;
inline constexpr int32_t ID_GLOBAL = 1;
inline constexpr int32_t ID_FREE = 2;      // bound to nothing: "undefined variable" when read
inline constexpr int32_t ID_CONSTANT = 3;  // a built-in constant (TOL, ORIGIN, \p, e ...)
inline constexpr int32_t ID_GLOBAL_UNIT = 4;  // the unit of a global's value (unit expressions)

// Lambda flags: applied whole even element-wise; the last parameter collects the surplus
// arguments as a list.
inline constexpr uint32_t LAMBDA_IGNORE_VECTORIZE = 4;
inline constexpr uint32_t LAMBDA_REST = 0x20;

// A problem found while translating: the error value, with the failing node's location.
struct CompileError {
  Anyval* error;
};

class Compiler final : public ts::ComObject<Compiler, ITsxComponent> {
 public:
  // site: a CompilerSite; E_INVALIDARG without one (no allocator), and the compiler stays
  // unusable.
  HRESULT Initialize(IUnknown* site) override;
  // inputs[0]: the GlobalList cell of the entry to compile; with two inputs (a position or
  // null, a form) the form is compiled as seen from the position into a lambda of no
  // parameters (packs compiling at run time). Writes the compiled pair (value .
  // unit expression) into the entry's Global and answers it in *result; a translation problem
  // answers its error value. E_INVALIDARG for other inputs, E_FAIL before Initialize.
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;

 private:
  HRESULT compile_form(sAnyval* env, sAnyval* source, sAnyval** result);
  // The unit expression of an entry's prepared source (an error value for a unit error found
  // while compiling).
  Anyval* unit_expression(GlobalList* entry, Anyval* prepared);
  // The unit expression translated for the interpreter (an error value for a unit error found
  // while compiling, null when it cannot be translated).
  Anyval* compile_units(GlobalList* entry, Anyval* prepared);

  CompilerSite site_{};
};

// The core form of `source`, translated as the body of `entry` (names resolve to entries
// before it, or to the entry itself inside a function body). Throws CompileError.
Anyval* translate_entry_source(ItsAllocator* gc, IFunctionManager* functions, GlobalList* entry,
                               Anyval* source, const UnitNames& names = {});
// The same for a unit expression: the unit a global's value had is read at run time; the
// values it reads (the exponent of a power) read unit names as their magnitudes.
Anyval* translate_unit_source(ItsAllocator* gc, IFunctionManager* functions, GlobalList* entry,
                              Anyval* unit_expression, const UnitNames& names = {});

// The built-in function of the classic table (engine version 9) named `name`, as a function
// value; null when there is none.
Anyval* classic_builtin(ItsAllocator* gc, IFunctionManager* functions, const char* name);

// The process-wide local scope stack of the translation: its depth, and a reset for tests.
size_t scope_depth();
void reset_scope_stack();

}  // namespace legacy
