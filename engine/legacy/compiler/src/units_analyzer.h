// The compile-time unit analysis: an expression of the core form becomes a unit expression,
// an expression that computes the value's unit at run time and performs the unit checks that
// cannot be decided while compiling ("-EqDims", "-VDimless", "-EqDimsDimless").
#pragma once

#include <cstdint>

#include "legacy/compiler.h"

struct ICoreUnits;

namespace legacy {

// What every analysis step takes and returns.
struct UnitContext {
  GlobalList* position = nullptr;         // the entry being compiled: names resolve from it
  IFunctionManager* functions = nullptr;  // the classic table of built-ins
  Cons* recursion = nullptr;              // the functions being defined that the walk called
};

struct UnitResult {
  UnitContext context;
  Anyval* unit;
};

// The units of a chain of operands, in their order.
struct UnitsResult {
  UnitContext context;
  Cons* units;
};

// Where an identifier stands, for its look-up.
enum class NameMode { Value = 1, Head = 2, Operand = 3, AssignRoot = 4, MatrixTarget = 5 };

// The two static units: dimensionless, and the zero unit (compatible with any unit), and the
// zero-element marker of matrix literals.
Anyval* dimensionless_unit();
Anyval* zero_unit();
Anyval* zero_element_unit();

bool IsZeroNumber(const sAnyval* v);
bool AllUnits(const sCons* chain);
bool IsDimensionlessUnit(const sAnyval* v);

// The unit rules of the symbolic menu commands: true when `name` is one of them, with its
// rule's name (null for none) in *rule.
bool SymbolicCommandUnitRule(const char* name, const char** rule);

// The process-wide count of nested unit lambdas being analysed, and its reset for tests.
int unit_lambda_depth();
void reset_unit_lambda_depth();

// The post passes over a unit expression (pure rewrites that share unchanged subtrees).
Anyval* PropagateDimless(ItsAllocator* gc, Anyval* v, bool* out, bool in);
Anyval* FlattenUnitChecks(ItsAllocator* gc, Anyval* v);
Anyval* HoistRecursiveUnitChecks(ItsAllocator* gc, Anyval* v, const sCons* names);

// Inlining of unit-rule lambdas applied to unit expressions. Throw CompileError.
Anyval* SimplifyUnitExpression(ItsAllocator* gc, Anyval* v);
Anyval* InlineUnitLambda(ItsAllocator* gc, Anyval* application);
Anyval* RewriteChainedComparison(ItsAllocator* gc, Anyval* relation, int32_t location);

class UnitAnalyzer {
 public:
  // `units` and `unit_system` resolve unit names (none without a units object).
  UnitAnalyzer(ItsAllocator* gc, IFunctionManager* functions, ICoreUnits* units, int32_t unit_system)
      : gc_(gc), functions_(functions), units_(units), unit_system_(unit_system) {}

  // The entry: never throws; a compile error becomes the unit expression.
  UnitResult AnalyzeUnits(const UnitContext& c, Anyval* expression);
  UnitResult AnalyzeValueUnits(const UnitContext& c, Anyval* expression, int option);

  bool defining_function = false;
  bool checks_needed() const { return checks_needed_; }
  void ResetComponentTemps();
  Anyval* FindComponentTemp(const sCons* operands) const;
  bool IsComponentUnitRule(const sAnyval* function) const;

 private:
  // Lists and core forms.
  UnitResult AnalyzeList(const UnitContext& c, Anyval* form, int option);
  UnitResult AnalyzeGeneric(const UnitContext& c, Anyval* form);
  UnitsResult AnalyzeElements(const UnitContext& c, const sCons* chain);
  UnitsResult AnalyzeStatements(const UnitContext& c, const sCons* chain, int option);
  UnitsResult AnalyzeChain(const UnitContext& c, const sCons* chain, int element_option);
  UnitsResult AnalyzeArguments(const UnitContext& c, const sCons* chain, bool matrix);
  UnitResult AnalyzeIf(const UnitContext& c, Anyval* test, Anyval* then, Anyval* otherwise);
  UnitResult AnalyzeWhile(const UnitContext& c, Anyval* test, Anyval* body, int option);
  UnitResult AnalyzeFor(const UnitContext& c, Anyval* variable, Anyval* range, Anyval* body);
  UnitResult AnalyzeRange(const UnitContext& c, Anyval* first, Anyval* middle, Anyval* last, int32_t location);
  UnitResult AnalyzeLocalAssign(const UnitContext& c, Anyval* target, Anyval* value);
  UnitResult AnalyzeSequence(const UnitContext& c, Anyval* statements, int option);
  UnitResult AnalyzeSubscript(const UnitContext& c, Anyval* matrix, Anyval* subscripts);
  // Identifiers and unit names.
  struct Resolved {
    bool local = false;
    GlobalList* global = nullptr;
    sXfnFuncInfo* builtin = nullptr;
    Anyval* unit = nullptr;
    bool constant = false;
  };
  bool ResolveName(const UnitContext& c, const char* name, NameMode mode, Resolved* out);
  UnitResult AnalyzeIdentifier(const UnitContext& c, Anyval* id, NameMode mode);
  sXfnFuncInfo* builtin(const UnitContext& c, const char* name) const;
  Anyval* unit_named(const char* name) const;
  // Special forms.
  UnitResult AnalyzeLambdaUnits(const UnitContext& c, Anyval* options, Anyval* params, Anyval* body);
  UnitResult AnalyzeBranchUnits(const UnitContext& c, Anyval* pairs, Anyval* otherwise, int option);
  UnitResult AnalyzeDefinitionUnits(const UnitContext& c, Anyval* form, Anyval* target, Anyval* value,
                                    int32_t location);
  UnitResult AnalyzeEqualOperandUnits(const UnitContext& c, Anyval* a, Anyval* b, int32_t location);
  UnitResult AnalyzeComparisonUnits(const UnitContext& c, const sCons* operands, int32_t location);
  // Built-ins whose unit rule is built into the analysis.
  const char* SpecialCaseSuffix(const UnitContext& c, const char* name) const;
  UnitResult AnalyzeSpecialCase(const UnitContext& c, const char* suffix, Anyval* form, int32_t location);

  ItsAllocator* gc_;
  IFunctionManager* functions_;
  ICoreUnits* units_;
  int32_t unit_system_;
  bool operand_flag_ = false;
  bool unit_depends_on_value_ = false;
  bool checks_needed_ = false;
  Cons* component_temps_ = nullptr;  // (temporary . operand chain), newest first
};

}  // namespace legacy
