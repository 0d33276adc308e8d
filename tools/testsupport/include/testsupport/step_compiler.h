// A stand-in for the compiler component in engine tests and benchmarks: compiles the forms that the compile
// action makes of plain definitions and evaluations over numbers and names (-RANGE_LOOP_PROTECT,
// applications of lambdas, -mkListOfUV, -plus, -sub, -mult, -div, -SYMBOLIC_EVAL taken
// numerically) straight into interpreter programs through the instruction builders. Free names
// become the parameters of the compiled lambda, as the real compiler makes them. Other forms
// compile into a lambda that answers the error "unsupported form".
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include <string>

#include "compiler/compiler.h"
#include "platform/class_table.h"
#include "platform/com_object.h"
#include "core/instruction_builders.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/pack_protocol.h"
#include "values/constants.h"
#include "values/signatures.h"

namespace ts::testing {

inline Anyval* make_list_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  Cons* cells = nullptr;
  for (int32_t i = count - 1; i >= 0; --i) cells = Cons::mk(ctx->gc, args[i], cells);
  return value_of(aList::mk(ctx->gc, cells, 0));
}

class StepCompiler final : public ts::ComObject<StepCompiler, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext* ctx, int32_t arity, sAnyval** inputs, sAnyval** out) override {
    if (arity != 2 || out == nullptr) return S_FALSE;
    ++compilations;
    gc_ = ctx->gc;
    *out = compile(static_cast<Anyval*>(inputs[1]));
    return S_OK;
  }
  static inline int compilations = 0;

  // Makes this class the process's "Compiler.Compiler11" while it lives.
  class Installed {
   public:
    Installed() {
      ts::register_class(CLSID_Compiler, PROGID_Compiler,
                         &ts::create_instance<StepCompiler>);
    }
    ~Installed() { ts::unregister_class(CLSID_Compiler); }
  };

 private:
  struct Unsupported {};

  Anyval* compile(Anyval* expression) {
    names_.clear();
    free_.clear();
    free_names(expression, {});
    // Temporaries first (one per node at most), then the marker slot, then the parameters.
    locals_ = count_nodes(expression);
    next_temp_ = 1;
    Cons* code = nullptr;  // on the machine stack, where the collector sees it
    code_ = &code;
    Cons* params = nullptr;
    for (auto it = free_.rbegin(); it != free_.rend(); ++it) {
      const int16_t slot = static_cast<int16_t>(locals_ + 2 + (free_.rend() - it - 1));
      names_[*it] = slot;
      params = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, it->c_str(), sLocalDef{slot, 0})),
                        params);
    }
    Anyval* body = nullptr;
    try {
      Anyval* result = generate(expression, names_);
      emit(instruction(OP_RETURN, result));
      body = make_program_vector(gc_, reverse(code));
    } catch (const Unsupported&) {
      body = value_of(aError::mk(gc_, "unsupported form", 0, 0, nullptr, nullptr));
    }
    return value_of(aLambda::mk(gc_, params, body, expression, nullptr,
                                static_cast<int>(free_.size()) + locals_, 0, 0u, nullptr));
  }

  using Scope = std::map<std::string, int16_t>;

  void free_names(const sAnyval* v, const Scope& bound) {
    if (const char* name = identifier_name(v)) {
      if (bound.count(name) == 0 && std::find(free_.begin(), free_.end(), name) == free_.end())
        free_.push_back(name);
      return;
    }
    if (!is_kind(v, List)) return;
    const sCons* c = as<sList>(v)->_list;
    if (c == nullptr) return;
    Anyval *params = nullptr, *body = nullptr;
    if (anyval_like_lambda(c->_hd, &params, &body)) {
      Scope inner = bound;
      for (const sCons* p = as<sList>(params)->_list; p != nullptr; p = p->_tl)
        inner[identifier_name(p->_hd)] = 0;
      free_names(body, inner);
      for (c = c->_tl; c != nullptr; c = c->_tl) free_names(c->_hd, bound);
      return;
    }
    if (is_kind(c->_hd, Id)) c = c->_tl;  // the operator
    for (; c != nullptr; c = c->_tl) free_names(c->_hd, bound);
  }

  static bool anyval_like_lambda(const sAnyval* v, Anyval** params, Anyval** body) {
    if (!is_kind(v, List)) return false;
    const sCons* c = as<sList>(v)->_list;
    if (c == nullptr || !is_named(c->_hd, "-lambda") || c->_tl == nullptr ||
        c->_tl->_tl == nullptr || !is_kind(c->_tl->_hd, List))
      return false;
    *params = static_cast<Anyval*>(c->_tl->_hd);
    *body = static_cast<Anyval*>(c->_tl->_tl->_hd);
    return true;
  }

  static int count_nodes(const sAnyval* v) {
    if (!is_kind(v, List)) return 1;
    int n = 1;
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) n += count_nodes(c->_hd);
    return n;
  }

  Anyval* instruction(int32_t opcode, Anyval* a = nullptr, Anyval* b = nullptr,
                      Anyval* d = nullptr) {
    aOpCode* op = make_operator_instruction(gc_, opcode, nullptr, d, 0);
    op->Params[0] = a;
    op->Params[1] = b;
    return value_of(op);
  }
  void emit(Anyval* step) { *code_ = Cons::mk(gc_, step, *code_); }
  Cons* reverse(Cons* c) {
    Cons* r = nullptr;
    for (; c != nullptr; c = c->tl()) r = Cons::mk(gc_, c->hd(), r);
    return r;
  }
  Anyval* temp() { return operand_word(next_temp_++); }
  intptr_t count_steps() const { return list_length(*code_); }

  Anyval* generate(Anyval* v, const Scope& scope) {
    if (is_kind(v, Num) || is_kind(v, Str)) return v;
    if (const char* name = identifier_name(v)) {
      auto found = scope.find(name);
      if (found == scope.end()) throw Unsupported{};
      return operand_word(found->second);
    }
    if (!is_kind(v, List)) throw Unsupported{};
    const sCons* c = as<sList>(v)->_list;
    if (c == nullptr) throw Unsupported{};
    Anyval* head = static_cast<Anyval*>(c->_hd);
    Anyval *params = nullptr, *body = nullptr;
    if (anyval_like_lambda(head, &params, &body)) {
      Scope inner = scope;
      const sCons* a = c->_tl;
      for (const sCons* p = as<sList>(params)->_list; p != nullptr; p = p->_tl, a = a->_tl) {
        if (a == nullptr) throw Unsupported{};
        Anyval* value = generate(static_cast<Anyval*>(a->_hd), scope);
        Anyval* t = temp();
        emit(instruction(register_number(value) != 0 ? OP_MOVE_VAR : OP_MOVE_LIT, value, nullptr,
                         t));
        inner[identifier_name(p->_hd)] = static_cast<int16_t>(reinterpret_cast<intptr_t>(t));
      }
      return generate(body, inner);
    }
    const char* op = identifier_name(head);
    if (op == nullptr) throw Unsupported{};
    if (std::strcmp(op, "-RANGE_LOOP_PROTECT") == 0 || std::strcmp(op, "-SYMBOLIC_EVAL") == 0) {
      const sCons* last = c->_tl;
      while (last != nullptr && last->_tl != nullptr) last = last->_tl;
      if (last == nullptr) throw Unsupported{};
      return generate(static_cast<Anyval*>(last->_hd), scope);
    }
    static const std::map<std::string, int32_t> arithmetic = {
        {"-plus", OP_PLUS}, {"-sub", OP_MINUS}, {"-mult", OP_TIMES}, {"-div", OP_DIVIDE}};
    if (auto found = arithmetic.find(op); found != arithmetic.end()) {
      if (c->_tl == nullptr || c->_tl->_tl == nullptr) throw Unsupported{};
      Anyval* a = generate(static_cast<Anyval*>(c->_tl->_hd), scope);
      Anyval* b = generate(static_cast<Anyval*>(c->_tl->_tl->_hd), scope);
      Anyval* t = temp();
      emit(instruction(found->second, a, b, t));
      return t;
    }
    if (std::strcmp(op, "-while") == 0) {  // only the endless loop: (-while 1 0)
      emit(instruction(OP_BRANCH, operand_word(count_steps())));
      return value_of(sComplexZero);
    }
    if (std::strcmp(op, "-mkListOfUV") == 0) {
      Cons* args = nullptr;
      for (const sCons* a = c->_tl; a != nullptr; a = a->_tl)
        args = Cons::mk(gc_, generate(static_cast<Anyval*>(a->_hd), scope), args);
      Anyval* t = temp();
      emit(make_call_instruction(gc_, list_function(), reverse(args), t, 0, 0, 0, 0));
      return t;
    }
    throw Unsupported{};
  }

  Anyval* list_function() {
    static sFunctionInfo variable{nullptr, &VarTypelist, {List, 0}, 0};
    sXfnFuncInfo record{};
    record.fun_info = &variable;
    record.english_name = aString::mk(gc_, "-mkListOfUV");
    record.Execute = xfn_entry(&make_list_entry);
    return value_of(aFunction::mk(gc_, record, nullptr));
  }

  ItsAllocator* gc_ = nullptr;
  std::vector<std::string> free_;
  Scope names_;
  int locals_ = 0;
  intptr_t next_temp_ = 1;
  Cons** code_ = nullptr;
};

}  // namespace ts::testing
