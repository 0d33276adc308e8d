// View types of the value records: the same layouts, with the constructors (`mk`) and the
// diagnostic printer (`printf`). A pointer to a record and to its view are the same pointer.
#pragma once

#include <iosfwd>

#include "values/records.h"

struct ItsAllocator;
struct XfnCallContext;
struct Anyval;
struct aString;
struct aList;
struct aComplex;
struct aMatrix;
struct aFrame;
struct aNewFrame;
struct Defn;
struct Global;
struct GlobalList;

struct Anyval : sAnyval {
  // Prints any value (dispatch on the kind); never throws.
  void printf(std::ostream& out, int indent) const;
};

struct Cons : sCons {
  static Cons* mk(ItsAllocator* gc, Anyval* head, Cons* tail);
  void printf(std::ostream& out, int indent) const;
  Anyval* hd() const { return static_cast<Anyval*>(_hd); }
  Cons* tl() const { return static_cast<Cons*>(_tl); }
};

// Number of cells reached from `list` (0 for null).
int list_length(const sCons* list);

struct aString : sString {
  static aString* mk(ItsAllocator* gc, const char* text);
  void printf(std::ostream& out, int indent) const;
  const char* text() const { return data.val; }
};

struct aSymbolicExpression : sSymbolicExpression {
  static aSymbolicExpression* mk(ItsAllocator* gc, const char* text, char flags);
  void printf(std::ostream& out, int indent) const;
};

struct aError : sError {
  static aError* mk(ItsAllocator* gc, const char* description, int location, int param_no,
                    Anyval* next, const char* extended_info);
  static aError* mk(ItsAllocator* gc, const aString* description, int location, int param_no,
                    Anyval* next);
  void printf(std::ostream& out, int indent) const;
};

struct aComplex : sComplex {
  void printf(std::ostream& out, int indent) const;
};
struct aPureReal : aComplex {};

struct aMatrix : sMatrix {
  // rows x cols over `re` (made when null) and `im`; size 0 means rows * cols * 8.
  static aMatrix* mk(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                     unsigned size = 0);
  // As above with an explicit stride; size 0 means cols * stride * 8.
  static aMatrix* mk(ItsAllocator* gc, int rows, int cols, int stride, double* re, double* im,
                     unsigned size);
  // A zero (i+1) x (j+1) array with `value` at (i, j).
  static aMatrix* mk(ItsAllocator* gc, int i, int j, aComplex* value);
  static double* mkDbl(ItsAllocator* gc, int n);
  static void* mkObj(ItsAllocator* gc, int bytes);
  static void delObj(ItsAllocator* gc, void* block);
  static aMatrix* cp(ItsAllocator* gc, aMatrix* m, bool compact);
  static aMatrix* deep_cp(ItsAllocator* gc, aMatrix* m, bool compact);

  // Element, column or row selector (see select in matrix_select.cpp).
  Anyval* select(ItsAllocator* gc, int i, int j, bool whole_column, bool whole_row);
  Anyval* select(ItsAllocator* gc, int i, bool whole_column);

  int rows() const { return data.dims[0]; }
  int cols() const { return data.dims[1]; }
  void printf(std::ostream& out, int indent) const;
};

struct aVector : aMatrix {};
struct aRealVec : aVector {};
struct aImagVec : aVector {};
struct aCplxVec : aVector {};
struct aRealMatrix : aMatrix {};
struct aImagMatrix : aMatrix {};
struct aCplxMatrix : aMatrix {};

struct aUnitedMatrix : aMatrix {
  static aUnitedMatrix* mk(ItsAllocator* gc, int rows, int cols, double* re, double* im,
                           unsigned size = 0);
  static aUnitedMatrix* mk(ItsAllocator* gc, int rows, int cols, int stride, double* re,
                           double* im, unsigned size);
  // One-column arrays only (null otherwise): element k gets unit k of the list.
  static aUnitedMatrix* mk(ItsAllocator* gc, aMatrix* values, aList* units);
};

struct aPair : sPair {
  static aPair* mk(ItsAllocator* gc, Anyval* first, Anyval* second);
  void printf(std::ostream& out, int indent) const;
};

struct aUnitedValue : sPair {
  // Note the order: unit first, value second; stored as _first = value, _second = unit.
  static aUnitedValue* mk(ItsAllocator* gc, Anyval* unit, Anyval* value);
  void printf(std::ostream& out, int indent) const;
};

struct aSymbolicSwitch : sPair {
  static aSymbolicSwitch* mk(ItsAllocator* gc, Anyval* first, Anyval* second);
  void printf(std::ostream& out, int indent) const;
};

struct aBigComplex : sPair {
  static aBigComplex* mk(ItsAllocator* gc, const aString* real_text, const aString* imag_text);
  void printf(std::ostream& out, int indent) const;
};

struct aList : sList {
  static aList* mk(ItsAllocator* gc, Cons* list, int error);
  void printf(std::ostream& out, int indent) const;
};

struct aGraphicsList : sGraphicsList {
  static aGraphicsList* mk(ItsAllocator* gc, Cons* list, int error);
  void printf(std::ostream& out, int indent) const;
};

struct aApply : sApply {
  static aApply* mk(ItsAllocator* gc, Anyval* function, Cons* args, int error);
  void printf(std::ostream& out, int indent) const;
};

struct aLambda : sLambda {
  static aLambda* mk(ItsAllocator* gc, Cons* params, Anyval* body, Anyval* uncompiled_body,
                     GlobalList* environment, const int& size, const int& level,
                     const unsigned& flags, Cons* local_vars);
  static aLambda* mk(ItsAllocator* gc, aLambda* source, Anyval* closure);
  void printf(std::ostream& out, int indent) const;
};

struct aLet : sLet {
  static aLet* mk(ItsAllocator* gc, Cons* definitions, Anyval* expression, int envsize);
  void printf(std::ostream& out, int indent) const;
};

struct aIfBlock : sIfBlock {
  static aIfBlock* mk(ItsAllocator* gc, Cons* clauses, Anyval* otherwise);
  void printf(std::ostream& out, int indent) const;
};

struct aLocalAssign : sLocalAssign {
  static aLocalAssign* mk(ItsAllocator* gc, Anyval* lhs, Anyval* rhs);
  void printf(std::ostream& out, int indent) const;
};

struct aWhile : sWhile {
  static aWhile* mk(ItsAllocator* gc, Anyval* test, Anyval* body);
  void printf(std::ostream& out, int indent) const;
};

struct aFor : sFor {
  static aFor* mk(ItsAllocator* gc, Anyval* variable, Anyval* range, Anyval* body,
                  Anyval* break_condition);
  void printf(std::ostream& out, int indent) const;
};

struct aOnError : sOnError {
  static aOnError* mk(ItsAllocator* gc, Anyval* guarded, Anyval* handler);
  void printf(std::ostream& out, int indent) const;
};

struct aRange : sRange {
  static aRange* mk(ItsAllocator* gc, Anyval* initial, Anyval* next, Anyval* final_value);
  void printf(std::ostream& out, int indent) const;
};

struct aReturn : sReturn {
  static aReturn* mk(ItsAllocator* gc, Anyval* value);
  void printf(std::ostream& out, int indent) const;
};

struct aSequence : sSequence {
  static aSequence* mk(ItsAllocator* gc, Cons* statements);
  void printf(std::ostream& out, int indent) const;
};

struct aSubscript : sSubscript {
  static aSubscript* mk(ItsAllocator* gc, Anyval* array, aList* indices, int error);
  static aSubscript* mk(ItsAllocator* gc, Anyval* array, Cons* indices, int error);
  void printf(std::ostream& out, int indent) const;
};

struct aSymbolicEval : sSymbolicEval {
  static aSymbolicEval* mk(ItsAllocator* gc, Anyval* expression, char flags);
  void printf(std::ostream& out, int indent) const;
};

struct aUnitSymbolicEval : sSymbolicEval {
  static aUnitSymbolicEval* mk(ItsAllocator* gc, Anyval* expression, bool flag);
  void printf(std::ostream& out, int indent) const;
};

struct aNumericEval : sNumericEval {
  static aNumericEval* mk(ItsAllocator* gc, Anyval* expression);
  void printf(std::ostream& out, int indent) const;
};

struct aEvalLiteral : sEvalLiteral {
  static aEvalLiteral* mk(ItsAllocator* gc, Anyval* expression);
  void printf(std::ostream& out, int indent) const;
};

struct aVectorize : sVectorize {
  static aVectorize* mk(ItsAllocator* gc, Anyval* expression);
  void printf(std::ostream& out, int indent) const;
};

struct aRedef : sRedef {
  static aRedef* mk(ItsAllocator* gc, Anyval* value, bool is_unit);
  void printf(std::ostream& out, int indent) const;
};

struct aPopMode : sPopMode {
  static aPopMode* mk(ItsAllocator* gc, Anyval* expression);
  void printf(std::ostream& out, int indent) const;
};

struct aBreak : sBreak {
  static aBreak* mk(ItsAllocator* gc);
  void printf(std::ostream& out, int indent) const;
};

struct aContinue : sContinue {
  static aContinue* mk(ItsAllocator* gc);
  void printf(std::ostream& out, int indent) const;
};

struct aUnit : sUnit {
  static aUnit* mk(ItsAllocator* gc, Anyval* delayed);
  static aUnit* mk(ItsAllocator* gc, const UnitPowers& powers);
  void printf(std::ostream& out, int indent) const;
};

struct aComponent : sComponent {
  // The two integers are not stored; null when the allocator gives no record.
  static aComponent* mk(ItsAllocator* gc, IUnknown* object, int, int);
  void printf(std::ostream& out, int indent) const;
};

struct aGlobalHandle : sGlobalHandle {};
struct aBitmapHandle : aGlobalHandle {
  static aBitmapHandle* mk(ItsAllocator* gc, int handle);
};
struct aMetafileHandle : aGlobalHandle {
  static aMetafileHandle* mk(ItsAllocator* gc, int handle);
};

struct aFunction : sFunction {
  static aFunction* mk(ItsAllocator* gc, const sXfnFuncInfo& record, Anyval* builtins);
  void printf(std::ostream& out, int indent) const;
};

struct aAnyvalVec : sAnyvalVec {
  static aAnyvalVec* mk(ItsAllocator* gc, int n);
  void printf(std::ostream& out, int indent) const;
};

struct aFrame : sFrame {
  static aFrame* mk(ItsAllocator* gc, sAnyval** locals, int size, aFrame* dynamic_link,
                    aFrame* static_link, int level, int dynamic_level);
};

struct aNewFrame : sNewFrame {
  static aNewFrame* mk(ItsAllocator* gc, Anyval* locals, int size, aNewFrame* dynamic_link,
                       aNewFrame* static_link);
};

struct XfnFrame : sXfnFrame {
  static XfnFrame* mk(ItsAllocator* gc, sAnyval** base, XfnFrame* next);
};

struct Defn : sDefn {
  static Defn* mk(ItsAllocator* gc, Anyval* lhs, Anyval* source);
  void printf(std::ostream& out, int indent) const;
};

// A Cons chain of definitions.
struct Defns : sCons {
  static Defns* mk(ItsAllocator* gc, Defn* head, Defns* tail);
  void printf(std::ostream& out, int indent) const;
};

struct ceComputeRequest : sceComputeRequest {
  static ceComputeRequest* mk(ItsAllocator* gc, int kind, Anyval* value, Defn* defn, Cons* cons,
                              bool optimize);
  static ceComputeRequest* mk(ItsAllocator* gc, Defn* defn, bool optimize);
  static ceComputeRequest* mk(ItsAllocator* gc, Cons* cons);
};

struct Global : sGlobal {
  static Global* mk(ItsAllocator* gc);
  static Global* mk(ItsAllocator* gc, Anyval* source);
  static Global* mk(ItsAllocator* gc, Global* source);
  // Numbers the global with the next process-wide id (1, 2, 3 ...); arguments unused.
  void set_id_no(GlobalList*, GlobalList*);
  static void del(Global*) {}
  void printf(std::ostream& out, int indent) const;
};

// Resets the process-wide global id counter (tests).
void reset_global_id_counter();

struct GlobalList : sGlobalList {
  static GlobalList* mk(ItsAllocator* gc, GlobalList* prev, Global* global, GlobalList* next);
  static void del(GlobalList*) {}
  void printf(std::ostream& out, int indent) const;
};

// A Cons chain of global-list cells.
struct GlobalListList : sCons {
  static GlobalListList* mk(ItsAllocator* gc, GlobalList* head, GlobalListList* tail);
};

struct GlobalsDEQ : sGlobalsDEQ {
  static GlobalsDEQ* mk(ItsAllocator* gc);
  static void del(ItsAllocator* gc, GlobalsDEQ* deq);
  void printf(std::ostream& out, int indent) const;
};

struct aIdentifier : sIdentifier {
  static aIdentifier* mk(ItsAllocator* gc, const aString* name);
  static aIdentifier* mk(ItsAllocator* gc, const aString* name, int error);
  static aIdentifier* mk(ItsAllocator* gc, const aString* name, GlobalList* g, Defn* d,
                         int error);
  static aIdentifier* mk(ItsAllocator* gc, const aString* name, GlobalList* g, Defn* d,
                         Defn* sd, int error);
  static aIdentifier* mk(ItsAllocator* gc, const aString* name, sLocalDef slot);
  static aIdentifier* mk(ItsAllocator* gc, const aString* name, sLocalDef slot, int error);
  static aIdentifier* mk(ItsAllocator* gc, const char* name);
  static aIdentifier* mk(ItsAllocator* gc, const char* name, int error);
  static aIdentifier* mk(ItsAllocator* gc, const char* name, GlobalList* g, Defn* d, int error);
  static aIdentifier* mk(ItsAllocator* gc, const char* name, GlobalList* g, Defn* d, Defn* sd,
                         int error);
  static aIdentifier* mk(ItsAllocator* gc, const char* name, sLocalDef slot);
  static aIdentifier* mk(ItsAllocator* gc, const char* name, sLocalDef slot, int error);
  const char* name() const { return _name ? _name->data.val : nullptr; }
  void printf(std::ostream& out, int indent) const;
};

struct aOpCode : sOpCode {
  void printf(std::ostream& out, int indent) const;
};

struct aByteCode : sByteCode {
  void printf(std::ostream& out, int indent) const;
};

// Views of a record pointer after its kind was tested.
template <class View>
inline View* as(sAnyval* v) {
  return reinterpret_cast<View*>(v);
}
template <class View>
inline const View* as(const sAnyval* v) {
  return reinterpret_cast<const View*>(v);
}
