// The compiler component ("Compiler.Compiler11"): translates a source value (a worksheet
// expression or program in request form) into the core language and hands that to the closure
// compiler's compile entry, which makes it executable.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "platform/com_object.h"
#include "core/core_units.h"
#include "valuehelpers/environment.h"
#include "values/engine_callback.h"

inline constexpr CLSID CLSID_Compiler = ts::make_guid("D000DED8-64E5-4E0E-97EA-692E90CF5E6E");
inline constexpr const char* PROGID_Compiler = "Compiler.Compiler11";

// Lambda flags the translator sets.
inline constexpr uint32_t LAMBDA_IGNORE_VECTORIZE = 0x4;
inline constexpr uint32_t LAMBDA_REST_PARAMETER = 0x20;
inline constexpr uint32_t LAMBDA_TOP_LEVEL_PROGRAM = 0x40;

// A translation problem: one error value (message key, location code, argument number). The
// catcher copies the value out at once (the exception object lives in memory the collector does
// not scan).
class CompileError {
 public:
  explicit CompileError(aError* error) : error_(error) {}
  aError* error() const { return error_; }

 private:
  aError* error_;
};

struct TranslatorRules;

class Compiler final : public ts::ComObject<Compiler, ITsxComponent> {
 public:
  // How a name is read: as a value, at the head of an application, or never as a local.
  enum class NameKind { Plain, Function, NoLocal };

  Compiler();
  ~Compiler();

  // Takes the allocator from `source` and creates the units object; 1 (S_FALSE) when either
  // fails, else S_OK.
  HRESULT Initialize(IUnknown* source) override;
  // Compiles inputs[1] in the environment value inputs[0] (may be null); a lambda result gets
  // LAMBDA_TOP_LEVEL_PROGRAM. With a third input that is not null, only translates: the output is
  // the list of the parameters that program would have (its free names, newest first). Arity
  // other than 2 or 3, or no source: 1 with a null output.
  HRESULT Eval(XfnCallContext* ctx, int32_t arity, sAnyval** inputs, sAnyval** output) override;

  // Translates and compiles; a translation problem compiles into a program that yields its
  // error value. Never throws.
  Anyval* compile(Anyval* source, bool top_level);
  // The parameters of compile(source, true)'s program, found by translating alone.
  Cons* program_parameters(Anyval* source);
  // The core-language form of a value (throws CompileError).
  Anyval* translate(Anyval* v);
  Anyval* translate_form(Anyval* list);
  Anyval* translate_name(aIdentifier* x, NameKind kind, int32_t location);
  Anyval* translate_function_value(aFunction* f, int32_t location);
  Cons* translate_arguments(const sCons* chain);
  // The closure compiler's call-back for unit rules: 1 with the result, 0 (null result) when
  // the translation raised CompileError.
  static uint8_t translate_for_unit_rule(Compiler* compiler, int32_t ignored, Anyval* source,
                                         Anyval** out);

  ItsAllocator* allocator() const { return allocator_; }
  ICoreUnits* units() const { return units_; }
  // An Eval of this compiler is running (a compilation asked for from inside one makes a
  // compiler of its own).
  bool busy() const { return active_ > 0; }
  Environment* environment() const { return *environment_cell_; }
  // The free names of the current compilation, newest first.
  Cons* free_names() const { return *free_name_cell_; }

 private:
  friend struct TranslatorRules;

  Anyval* wrap_local_frame(Anyval* body, int n);
  Anyval* compile_error_program(aError* error);
  bool symbolic_mode() const { return !modes_.empty() && modes_.back() == 0; }
  Anyval* unresolved_name(aIdentifier* x);

  ItsAllocator* allocator_ = nullptr;
  ICoreUnits* units_ = nullptr;
  std::deque<int32_t> modes_;             // 0 symbolic, 1 numeric
  Environment** environment_cell_;        // uncollectable cells: the collector sees
  Cons** free_name_cell_;                 //   what they hold
  uint8_t range_loop_protection_ = 0;
  std::unique_ptr<std::set<std::string>> protected_names_;
  uint8_t raw_error_ = 0;
  uint8_t matrix_definition_ = 0;
  uint8_t ignore_vectorize_ = 0;
  uint8_t local_scoping_ = 0;
  uint8_t elementwise_ = 0;               // inside the operand of "-vectorize"
  int32_t active_ = 0;                    // Evals running
};
