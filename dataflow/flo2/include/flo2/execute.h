// CExecute: runs a compiled module one instruction a step, with calls of script functions,
// built-in functions and function files, printing through the host's output callback, and
// errors with their messages.
#pragma once

#include <string>
#include <vector>

#include "flo2/module.h"

class CValue;

using FloOutputFn = void (*)(const char* text, void* user);

class CExecute {
 public:
  // Error codes the interpreter sets itself.
  enum : int {
    kUnassigned = 0x10000100,
    kNotDefined = 0x10000200,
    kNoParameters = 0x10000300,
    kExpectsMore = 0x10000400,
    kTooFew = 0x10000500,
    kTooMany = 0x10000510,
    kUnassignedParameter = 0x10000600,
    kNotPlaceholder = 0x10000610,
    kNeedsFunctionName = 0x10000620,
    kNotSupported = 0x10000700,
    kBadIndex = 0x10000800,
    kRangeNotScalar = 0x10000900,
    kUnknownOptional = 0x10000B00,
    kOutOfMemory = 0x10000C00,
    kNewFirst = 0x10001A00,
    kNewSecond = 0x10001B00,
    kNewNotScalar = 0x10001C00,
    kAutoloadError = 0x10002100,
    kUserError = 0x10002200,
    kBuiltinOptional = 0x10002300,
    kUnhandled = 0x10002400,
  };

  // Folders read from the registry; set a module with setModule before stepping.
  CExecute();
  CExecute(CModule* root, FloOutputFn output, void* user);
  ~CExecute();
  CExecute(const CExecute&) = delete;
  CExecute& operator=(const CExecute&) = delete;

  int setModule(CModule* module);
  CModule* getModule() const { return stack_.empty() ? nullptr : stack_.back(); }
  // 1 while there is more to run; 0 when finished or failed.
  int step(int unused = 0);
  int reset();
  void interupt() { interrupt_ = 1; }
  bool checkErrorState() const { return error_ != 0; }
  int getErrorCode() const { return error_; }
  const std::string& getErrorSubject() const { return subject_; }
  const char* getErrorString();
  int getLineNo() const { return line_; }
  const char* getLoadFileName() const { return file_.c_str(); }
  int memSize() const { return 120; }
  const std::string& autoloadFolder() const { return autoload_folder_; }
  const std::string& userFolder() const { return user_folder_; }

 protected:
  int execInstruction(int pos);
  int execBinary(int op, int d, int a, int b);
  int execUnary(int op, int d, int a);
  int opAssign(int d, int s);
  int opStaticAssign(int d, int s);
  int opDelete(int s);
  int opDimensions(int d, int a, int which);
  int opNumElements(int d, int a);
  int opReal(int s);
  int opComplex(int s);
  int opNewValue(int d, int n, int m, bool complex);
  int opPredicate(int op, int d, int a);
  int opColonVector(int end);
  int opIndexSet(int list, int array, int index, int dimension);
  int opIndexValue(int d, int array, int list);
  int opLHSindexedAssign(int array, int list, int value);
  int opFor(int pos, int counter, int& next);
  int opOptional(int p, int d);
  int opFuncParam(int value, int kind);
  int opFunc(int s);
  int opFLOFunc(int s);
  int opMathFunc(int s, int id);
  int opLoadFLOFunc(int s);
  int opEndFunc(int s);
  int opPrint(int s);
  int opSay(int s);
  int opListVars();
  int opUserError(int t, int n);
  int pushFuncParams();
  int popFuncParams();
  void clearFuncParams();
  int assignFuncParams(CFunction* f);
  void restoreFuncParams(CFunction* f);
  void endFLOFunc(CFunction* f, int s);
  void updateLineInfo();
  int fail(int code, const std::string& subject);

 private:
  CModule* running() const { return stack_.back(); }
  CModule* root() const { return stack_.front(); }
  // The value of symbol s of the running module; fails (null) when s is no symbol there or,
  // with `need`, is unassigned.
  CValue* value(int s, bool need = true);
  bool valid(int s);
  bool store(int d, CValue* v);
  const char* name(int s) const;
  CFunction* findFunction(const std::string& fname) const;
  void output(const std::string& text);
  void readFolders();

  std::vector<CModule*> stack_;
  std::vector<std::vector<CParameter>> frames_;
  int range_target_ = -1, range_start_ = -1, range_step_ = -1, range_end_ = -1;
  int error_ = 0;
  std::string message_;
  std::string subject_;
  int line_ = 0;
  std::string file_;
  std::string autoload_folder_;
  std::string user_folder_;
  FloOutputFn output_ = nullptr;
  void* user_ = nullptr;
  std::string line_text_;
  int interrupt_ = 0;
};
