// Stepping, dispatch, control flow and error messages of the interpreter.
#include "flo2/execute.h"

#include <new>

#include "flowvalues/value.h"
#include "string_table.h"

namespace {

// Script function calls nested deeper than this fail as running out of memory.
constexpr size_t kMaxCallDepth = 2048;

struct OpCode {
  int opcode;
  int value_op;
};

constexpr OpCode kBinary[] = {{1, 1},   {53, 2},  {41, 3},  {38, 4},  {18, 5},
                              {37, 6},  {67, 7},  {49, 8},  {39, 9},  {19, 13},
                              {44, 14}, {32, 15}, {22, 16}, {35, 17}, {24, 18},
                              {31, 19}, {34, 20}, {36, 21}, {3, 23},  {4, 24}};
constexpr OpCode kUnary[] = {{40, 10}, {55, 11}, {42, 12}, {33, 22}};

// Value-library operation codes by opcode (0: none), made once from the two tables.
struct OperationTable {
  int binary[75] = {};
  int unary[75] = {};
  constexpr OperationTable() {
    for (const OpCode& c : kBinary) binary[c.opcode] = c.value_op;
    for (const OpCode& c : kUnary) unary[c.opcode] = c.value_op;
  }
};
constexpr OperationTable kOperations;

struct Message {
  int code;
  int id;
};

constexpr Message kMessages[] = {
    {0, 129},          {0x5800, 168},     {0x5900, 169},     {0x5A00, 170},
    {0x5B00, 171},     {0x5C00, 172},     {0x5D00, 173},     {0x5E00, 189},
    {0x5F00, 190},     {0x6000, 191},     {0x6100, 192},     {0x6200, 193},
    {0x6300, 194},     {0x6400, 195},     {0x10000100, 130}, {0x10000200, 131},
    {0x10000300, 132}, {0x10000400, 133}, {0x10000500, 134}, {0x10000510, 135},
    {0x10000600, 137}, {0x10000610, 204}, {0x10000620, 205}, {0x10000700, 138},
    {0x10000800, 139}, {0x10000900, 140}, {0x10000A00, 141}, {0x10000B00, 142},
    {0x10000C00, 143}, {0x10000D00, 144}, {0x10000E00, 145}, {0x10000F00, 146},
    {0x10001000, 147}, {0x10001100, 148}, {0x10001200, 149}, {0x10001300, 150},
    {0x10001400, 151}, {0x10001500, 152}, {0x10001600, 153}, {0x10001700, 154},
    {0x10001800, 155}, {0x10001900, 156}, {0x10001A00, 157}, {0x10001B00, 158},
    {0x10001C00, 159}, {0x10001D00, 161}, {0x10001F00, 200}, {0x10002000, 199},
    {0x10002100, 175}, {0x10002200, 176}, {0x10002300, 178}, {0x10002400, 201},
    {0x10005000, 174}, {0x10005100, 162}, {0x10005200, 163}, {0x10005300, 164},
    {0x10005400, 165}, {0x10005500, 166}, {0x10005600, 160}, {0x10005700, 167},
};

}  // namespace

CExecute::CExecute() { readFolders(); }

CExecute::CExecute(CModule* root, FloOutputFn output, void* user) : output_(output), user_(user) {
  if (root) stack_.push_back(root);
  readFolders();
  if (output_) line_text_.reserve(4096);
}

CExecute::~CExecute() = default;

int CExecute::setModule(CModule* module) {
  if (module) stack_.push_back(module);
  return 0;
}

int CExecute::reset() {
  if (stack_.empty()) return -1;
  error_ = 0;
  subject_.clear();
  message_.clear();
  interrupt_ = 0;
  stack_.resize(1);
  root()->setExecPos(0);
  frames_.clear();
  return 1;
}

const char* CExecute::getErrorString() {
  int id = 177;
  for (const Message& m : kMessages)
    if (m.code == error_) id = m.id;
  const char* text = flo2_detail::string_resource(id);
  message_ = text ? text
                  : "Internal Error: failed to load message ID " + std::to_string(id) +
                        " from resources";
  if (!subject_.empty()) {
    if (subject_[0] == '$') {
      message_ += ": (temp)";
    } else if (subject_[0] == '_') {
      subject_[0] = ' ';
      message_ += ": " + subject_;
    } else {
      message_ += ": " + subject_;
    }
  }
  return message_.c_str();
}

int CExecute::fail(int code, const std::string& subject) {
  updateLineInfo();
  error_ = code;
  subject_ = subject;
  return 1;
}

void CExecute::updateLineInfo() {
  if (stack_.empty()) return;
  const CModule* m = running();
  for (int i = std::min(m->getExecPos(), m->numInstructions()) - 1; i >= 0; --i) {
    int p0, p1, p2;
    if (m->getInstruction(i, p0, p1, p2) == flo2::kOpLine) {
      file_ = p0 == -1 ? "" : m->getSymbolName(p0);
      line_ = p1;
      return;
    }
  }
}

bool CExecute::valid(int s) {
  if (running()->isValidSymbolIndex(s)) return true;
  fail(kNotSupported, "");
  return false;
}

const char* CExecute::name(int s) const { return running()->getSymbolName(s); }

CValue* CExecute::value(int s, bool need) {
  if (!valid(s)) return nullptr;
  CValue* v = running()->getDataValuefromSymbol(s);
  if (!v && need) fail(kUnassigned, name(s));
  return v;
}

bool CExecute::store(int d, CValue* v) {
  if (!v) {
    // A success without a value: end the run rather than repeat the instruction.
    fail(kUnhandled, "");
    return false;
  }
  if (!valid(d)) {
    if (v->referenceCount() == 0) delete v;
    return false;
  }
  running()->setDataValuefromSymbol(d, v);
  return true;
}

void CExecute::output(const std::string& text) {
  if (output_) output_(text.c_str(), user_);
}

int CExecute::step(int) {
  if (error_ || stack_.empty()) return 0;
  CModule* m = running();
  const size_t n = stack_.size();
  if (n == 1 && m->getExecPos() >= m->numInstructions()) return 0;
  try {
    const int next = execInstruction(m->getExecPos());
    m->setExecPos(next);
  } catch (const std::bad_alloc&) {
    fail(kOutOfMemory, "");
  } catch (...) {
    fail(kUnhandled, "");
  }
  if (error_) return 0;
  if (m->getExecPos() < m->numInstructions()) return 1;
  if (stack_.size() > 1 && stack_.back() == m) {
    stack_.pop_back();
    return 1;
  }
  return stack_.back() == m ? 0 : 1;
}

int CExecute::execInstruction(int pos) {
  CModule* m = running();
  int p0, p1, p2;
  const int op = m->getInstruction(pos, p0, p1, p2);
  const int count = m->numInstructions();
  auto target = [&](int t) {
    if (t < 0 || t > count) {
      fail(kNotSupported, "");
      return pos;
    }
    return t;
  };
  if (op <= 0 || op > 74) return pos + 1;
  if (const int code = kOperations.binary[op]) return execBinary(code, p0, p1, p2) ? pos : pos + 1;
  if (const int code = kOperations.unary[op]) return execUnary(code, p0, p1) ? pos : pos + 1;
  int failed = 0;
  switch (op) {
    case flo2::kOpJump:
      return target(p0);
    case flo2::kOpBlockJump: {
      int q0, q1, q2;
      if (p0 < 0 || p0 >= count || m->getInstruction(p0, q0, q1, q2) != flo2::kOpBlock)
        return target(-1);
      return target(q1);
    }
    case flo2::kOpIf: {
      CValue* c = value(p0);
      if (!c) return pos;
      return c->isNonZero() ? pos + 1 : target(p1);
    }
    case flo2::kOpFor: {
      int next = pos;
      opFor(pos, p0, next);
      return next;
    }
    case flo2::kOpForStep:
      // Only reached by a jump into the middle of a loop step: run nothing.
      return pos + 1;
    case flo2::kOpRangeBegin:
      range_target_ = p0;
      range_start_ = range_step_ = range_end_ = -1;
      return pos + 1;
    case flo2::kOpRangeStart:
      range_start_ = p1;
      return pos + 1;
    case flo2::kOpRangeStep:
      range_step_ = p1;
      return pos + 1;
    case flo2::kOpRangeEnd:
      range_end_ = p1;
      failed = opColonVector(p1);
      break;
    case flo2::kOpLine:
      line_ = p1;
      return pos + 1;
    case flo2::kOpUserError:
      opUserError(p0, p1);
      return pos;
    case flo2::kOpPushFrame:
      pushFuncParams();
      return pos + 1;
    case flo2::kOpPopFrame:
      popFuncParams();
      return pos + 1;
    case flo2::kOpAssign: failed = opAssign(p0, p1); break;
    case flo2::kOpStaticAssign: failed = opStaticAssign(p0, p1); break;
    case flo2::kOpDelete: failed = opDelete(p0); break;
    case flo2::kOpDimensions: failed = opDimensions(p0, p1, p2); break;
    case flo2::kOpNumElements: failed = opNumElements(p0, p1); break;
    case flo2::kOpReal: failed = opReal(p0); break;
    case flo2::kOpComplex: failed = opComplex(p0); break;
    case flo2::kOpNewReal: failed = opNewValue(p0, p1, p2, false); break;
    case flo2::kOpNewComplex: failed = opNewValue(p0, p1, p2, true); break;
    case flo2::kOpIsReal:
    case flo2::kOpIsComplex:
    case flo2::kOpIsZero: failed = opPredicate(op, p0, p1); break;
    case flo2::kOpIndexFirst: failed = opIndexSet(p0, p1, p2, 0); break;
    case flo2::kOpIndexSecond: failed = opIndexSet(p0, p1, p2, 1); break;
    case flo2::kOpIndexRead: failed = opIndexValue(p0, p1, p2); break;
    case flo2::kOpIndexAssign: failed = opLHSindexedAssign(p0, p1, p2); break;
    case flo2::kOpOptional: failed = opOptional(p0, p1); break;
    case flo2::kOpParam: failed = opFuncParam(p0, p1); break;
    case flo2::kOpCall:
      if (stack_.size() >= kMaxCallDepth) {
        clearFuncParams();
        failed = fail(kOutOfMemory, "");
        break;
      }
      failed = opFunc(p0);
      break;
    case flo2::kOpEndFunc: failed = opEndFunc(p0); break;
    case flo2::kOpPrint: failed = opPrint(p0); break;
    case flo2::kOpSay: failed = opSay(p0); break;
    case flo2::kOpListVars: failed = opListVars(); break;
    default:
      return pos + 1;  // markers, first mentions and the unused codes
  }
  return failed || error_ ? pos : pos + 1;
}

int CExecute::pushFuncParams() {
  frames_.emplace_back();
  return 0;
}

int CExecute::popFuncParams() {
  if (!frames_.empty()) frames_.pop_back();
  return 0;
}

void CExecute::clearFuncParams() {
  if (!frames_.empty()) frames_.back().clear();
}

int CExecute::opFuncParam(int value_symbol, int kind) {
  if (frames_.empty() || !valid(value_symbol)) return frames_.empty() ? fail(kNotSupported, "") : 1;
  frames_.back().push_back({kind, value_symbol});
  return 0;
}

int CExecute::opOptional(int p, int d) {
  if (!valid(p) || !valid(d)) return 1;
  if (running()->getDataValuefromSymbol(p)) return 0;
  CValue* v = running()->getDataValuefromSymbol(d);
  if (!v) return fail(kUnassigned, name(d));
  running()->setDataValuefromSymbol(p, v);
  return 0;
}

CFunction* CExecute::findFunction(const std::string& fname) const {
  for (const CModule* m = running(); m; m = m->getParent())
    if (CModule* f = m->findFunction(fname.c_str())) return dynamic_cast<CFunction*>(f);
  return nullptr;
}

int CExecute::opFunc(int s) {
  if (!valid(s)) return 1;
  const std::string fname = name(s);
  const std::string bare = fname.empty() ? fname : fname.substr(1);
  if (findFunction(fname)) return opFLOFunc(s);
  const int id = CValue::queryFunction(bare.c_str());
  if (id >= 0) return opMathFunc(s, id);
  const int loaded = opLoadFLOFunc(s);
  if (loaded < 0) return 1;
  if (loaded == 0) {
    clearFuncParams();
    return fail(kNotDefined, bare);
  }
  return opFLOFunc(s);
}

namespace {

// A copy of f in t: instructions, symbol names without values, formal parameters.
CFunction* copy_function(CFunction* f, CModule* t) {
  auto* copy = new CFunction(f->getName().c_str(), t);
  for (int i = 0; i < f->numInstructions(); ++i) {
    int p0, p1, p2;
    const int op = f->getInstruction(i, p0, p1, p2);
    copy->addInstruction(op, p0, p1, p2);
  }
  for (int i = 1; i < f->numSymbols(); ++i) {
    // Same positions even for repeated names.
    const int at = copy->addSymbol(("\x01" + std::to_string(i)).c_str(), nullptr);
    copy->setSymbolName(at, f->getSymbolName(i));
  }
  for (const CParameter& p : f->formals()) copy->addFormal(p.symbol, p.kind);
  t->addSymbol(f->getName().c_str(), nullptr);
  t->addFunction(copy);
  return copy;
}

}  // namespace

int CExecute::opFLOFunc(int s) {
  const std::string fname = name(s);
  CFunction* f = findFunction(fname);
  if (!f) {
    clearFuncParams();
    return fail(kNotDefined, fname.empty() ? fname : fname.substr(1));
  }
  CModule* run = running();
  bool copied = false;
  for (CModule* m : stack_)
    if (m == f) {
      f = copy_function(f, run);
      copied = true;
      break;
    }
  f->savedArguments().clear();
  if (frames_.empty()) pushFuncParams();
  if (assignFuncParams(f)) {
    clearFuncParams();
    if (copied) run->removeFunction(f);
    return 1;
  }
  f->savedArguments() = std::move(frames_.back());
  frames_.back().clear();
  f->setExecPos(0);
  stack_.push_back(f);
  return 0;
}

int CExecute::assignFuncParams(CFunction* f) {
  CModule* caller = running();
  const std::vector<CParameter>& args = frames_.back();
  const std::vector<CParameter>& formals = f->formals();
  const int n = static_cast<int>(args.size());
  const int a = static_cast<int>(formals.size());
  int o = 0;
  std::string sig = f->getName().empty() ? "" : f->getName().substr(1);
  sig += "(";
  for (int i = 0; i < a; ++i) {
    if (formals[static_cast<size_t>(i)].kind >= 0) ++o;
    if (i) sig += ", ";
    sig += f->getSymbolName(formals[static_cast<size_t>(i)].symbol);
  }
  sig += ")";
  for (const CParameter& p : formals) f->setDataValuefromSymbol(p.symbol, nullptr);
  if (a > 0 && n == 0 && a > o) return fail(kExpectsMore, sig);
  if (a == 0 && n > 0) return fail(kNoParameters, sig);
  if (a > 0 && n > 0) {
    if (n < a && n < a - o) return fail(kTooFew, sig);
    if (n > a) return fail(kTooMany, sig);
  }
  int k = 0;
  for (const CParameter& arg : args) {
    if (!caller->isValidSymbolIndex(arg.symbol)) return fail(kNotSupported, "");
    const char* arg_name = caller->getSymbolName(arg.symbol);
    CValue* v = caller->getDataValuefromSymbol(arg.symbol);
    if (arg.kind >= 0) {
      if (!caller->isValidSymbolIndex(arg.kind)) return fail(kNotSupported, "");
      const int fs = f->findSymbol(caller->getSymbolName(arg.kind));
      if (!fs) return fail(kUnknownOptional, sig);
      if (!v) return fail(kUnassignedParameter, arg_name);
      f->setDataValuefromSymbol(fs, v);
      continue;
    }
    if (k >= a) return fail(kTooMany, sig);
    const CParameter& formal = formals[static_cast<size_t>(k)];
    if (arg.kind == kFunctionNameKind) {
      if (formal.kind != kFunctionNameKind)
        return fail(kNotPlaceholder, f->getSymbolName(formal.symbol));
      f->setSymbolName(formal.symbol, arg_name);
    } else {
      if (formal.kind == kFunctionNameKind) return fail(kNeedsFunctionName, arg_name);
      if (!v) return fail(kUnassignedParameter, arg_name);
      f->setDataValuefromSymbol(formal.symbol, v);
    }
    ++k;
  }
  for (const CParameter& p : formals)
    if (p.kind == -1 && !f->getDataValuefromSymbol(p.symbol)) return fail(kTooFew, sig);
  return 0;
}

int CExecute::opEndFunc(int s) {
  if (!valid(s)) return 1;
  CFunction* f = findFunction(name(s));
  if (f) endFLOFunc(f, s);
  return 0;
}

void CExecute::endFLOFunc(CFunction* f, int s) {
  const std::string result_name = f->getName().empty() ? "" : f->getName().substr(1);
  running()->setDataValuefromSymbol(s, f->getDataValuefromSymbol(result_name.c_str()));
  restoreFuncParams(f);
  f->savedArguments().clear();
  f->deleteAllData();
}

void CExecute::restoreFuncParams(CFunction* f) {
  CModule* caller = running();
  const auto& formals = f->formals();
  size_t k = 0;
  for (const CParameter& arg : f->savedArguments()) {
    const bool positional = arg.kind < 0;
    const size_t slot = k;
    if (positional) ++k;
    if (!caller->isValidSymbolIndex(arg.symbol)) continue;
    const std::string arg_name = caller->getSymbolName(arg.symbol);
    if (arg_name.empty() || arg_name[0] == '$' || arg_name[0] == '_') continue;
    int from = 0;
    if (positional) {
      if (slot < formals.size()) from = formals[slot].symbol;
    } else if (caller->isValidSymbolIndex(arg.kind)) {
      from = f->findSymbol(caller->getSymbolName(arg.kind));
    }
    if (f->isValidSymbolIndex(from))
      caller->setDataValuefromSymbol(arg.symbol, f->getDataValuefromSymbol(from));
  }
}
