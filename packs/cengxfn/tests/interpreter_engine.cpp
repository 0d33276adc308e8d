#include "interpreter_engine.h"

#include <cstring>

#include "platform/class_table.h"
#include "testsupport/scoped_home.h"
#include "testsupport/value_makers.h"
#include "testsupport/value_text.h"
#include "valuehelpers/value_kinds.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/pack_protocol.h"
#include "valueops/equality.h"
#include "valueops/matrix_literals.h"

namespace cengxfn_test {

namespace {

constexpr int32_t MARKER = 0x494E5450;  // marks lambdas made here

// A value thrown by a built-in (as "-BogusArraySelect" does) on its way to the evaluation
// that called the lambda: that evaluation fails with the value, as the engine's does.
struct Stopped {
  Anyval* value;
};
constexpr uint32_t PROGRAM = 0x40;

Anyval* first_of(sCons* c) { return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr; }

}  // namespace

InterpreterEngine::InterpreterEngine(ItsAllocator* gc) : gc_(gc), ctx_{gc, this} {
  ts::testing::ScopedHome home(TS_BUILD_HOME);
  if (SUCCEEDED(ts::create_object(PROGID_FunctionManager, IFunctionManager::iid,
                                  reinterpret_cast<void**>(&manager_)))) {
    int32_t count = 0;
    manager_->LoadAllFunctions(&count);
  }
}

InterpreterEngine::~InterpreterEngine() {
  if (manager_ != nullptr) manager_->Release();
}

Anyval* InterpreterEngine::evaluate(Anyval* form) { return eval(form, nullptr); }

// Locals are a list of (parameter . value) pairs, innermost first.
Anyval* InterpreterEngine::lookup(const char* name, Anyval* locals) {
  for (sCons* c = is_kind(locals, List) ? as<sList>(locals)->_list : nullptr; c != nullptr; c = c->_tl) {
    const sPair* binding = as<sPair>(c->_hd);
    if (std::strcmp(identifier_name(binding->_first), name) == 0)
      return static_cast<Anyval*>(binding->_second);
  }
  if (std::strcmp(name, "ORIGIN") == 0) return ts::testing::num(gc_, origin);
  if (std::strcmp(name, "TOL") == 0) return ts::testing::num(gc_, tol);
  if (std::strcmp(name, "CWD") == 0) return value_of(aString::mk(gc_, "."));
  if (stand_ins_.count(name) != 0) {
    // A stand-in is a built-in function value whose name the interpreter recognises.
    sXfnFuncInfo record{};
    record.english_name = aString::mk(gc_, name);
    return value_of(aFunction::mk(gc_, record, nullptr));
  }
  if (auto known = functions_.find(name); known != functions_.end()) return known->second;
  sXfnFuncInfo* record = nullptr;
  if (manager_ != nullptr && SUCCEEDED(manager_->LookupN(name, &record)) && record != nullptr)
    return functions_[name] = value_of(aFunction::mk(gc_, *record, nullptr));
  return value_of(aError::mk(gc_, (std::string("undefined: ") + name).c_str(), 0, 0, nullptr, nullptr));
}

Anyval* InterpreterEngine::native_lambda(const std::string& name, int arity) {
  sLambda* l = nullptr;
  gc_->mkLambda(&l);
  *l = sLambda{};
  l->type = Lam;
  l->_level = MARKER;
  l->_arity = arity;
  l->_body = lookup(name.c_str(), nullptr);
  return value_of(l);
}

Anyval* InterpreterEngine::apply(Anyval* f, Args& args) {
  ++evaluations;
  if (is_kind(f, Fun)) {
    const sXfnFuncInfo& record = as<sFunction>(f)->data;
    const char* name = record.english_name->data.val;
    auto stand_in = stand_ins_.find(name);
    if (stand_in != stand_ins_.end() && record.Execute == nullptr) return stand_in->second(&ctx_, args);
    for (sCons* h = record._hidden_args; h != nullptr; h = h->_tl)
      args.push_back(lookup(identifier_name(h->_hd), nullptr));
    try {
      return xfn_invoke(record, &ctx_, static_cast<int32_t>(args.size()), args.data());
    } catch (Anyval* thrown) {
      throw Stopped{thrown};
    }
  }
  if (is_kind(f, Lam) && as<sLambda>(f)->_level == MARKER) {
    const sLambda* l = as<sLambda>(f);
    if (l->_uncompiled_body == nullptr && is_kind(l->_body, Fun))
      return apply(static_cast<Anyval*>(l->_body), args);
    Anyval* locals = static_cast<Anyval*>(l->_closure);
    Cons* bindings = is_kind(locals, List) ? static_cast<Cons*>(as<sList>(locals)->_list) : nullptr;
    size_t k = 0;
    for (sCons* p = l->_bvs; p != nullptr; p = p->_tl, ++k) {
      Anyval* value = k < args.size() ? args[k] : nullptr;
      if (identifier_name(p->_hd) != nullptr)
        bindings = Cons::mk(gc_, value_of(aPair::mk(gc_, static_cast<Anyval*>(p->_hd), value)), bindings);
    }
    return eval(static_cast<Anyval*>(l->_body), value_of(aList::mk(gc_, bindings, 0)));
  }
  if (is_kind(f, Err)) return f;
  return value_of(aError::mk(gc_, "not a function", 0, 0, nullptr, nullptr));
}

Anyval* InterpreterEngine::special_form(const char* head, sCons* rest, Anyval* locals,
                                        bool& handled) {
  handled = true;
  if (std::strcmp(head, "-lambda") == 0) {
    sLambda* l = nullptr;
    gc_->mkLambda(&l);
    *l = sLambda{};
    l->type = Lam;
    l->_level = MARKER;
    l->_bvs = is_kind(first_of(rest), List) ? as<sList>(first_of(rest))->_list : nullptr;
    l->_arity = list_length(l->_bvs);
    l->_body = first_of(rest != nullptr ? rest->_tl : nullptr);
    l->_uncompiled_body = l->_body;
    l->_closure = locals;
    return value_of(l);
  }
  if (std::strcmp(head, "-ifblock") == 0) {
    for (sCons* c = is_kind(first_of(rest), List) ? as<sList>(first_of(rest))->_list : nullptr; c != nullptr; c = c->_tl) {
      sCons* clause = as<sList>(c->_hd)->_list;
      if (IsTrue(eval(first_of(clause->_tl), locals))) return eval(first_of(clause), locals);
    }
    return eval(first_of(rest->_tl), locals);
  }
  if (std::strcmp(head, "-SUBSCRIPT") == 0) {
    Anyval* m = eval(first_of(rest), locals);
    sCons* indices = as<sList>(first_of(rest->_tl))->_list;
    const int i = static_cast<int>(as<sComplex>(eval(first_of(indices), locals))->data.rp - origin);
    const int j = indices->_tl != nullptr
                      ? static_cast<int>(as<sComplex>(eval(first_of(indices->_tl), locals))->data.rp - origin)
                      : 0;
    return as<aMatrix>(m)->select(gc_, i, j, false, false);
  }
  if (std::strcmp(head, "-mkMatrix") == 0) {
    Cons* cells = nullptr;
    Cons** tail = &cells;
    for (sCons* c = rest; c != nullptr; c = c->_tl) {
      *tail = Cons::mk(gc_, eval(static_cast<Anyval*>(c->_hd), locals), nullptr);
      tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
    }
    return matrix_from_literal_form(
        gc_, value_of(aList::mk(gc_, Cons::mk(gc_, value_of(mkMatrix_sUnIdent), cells), 0)));
  }
  if (std::strcmp(head, "-COMPILE_LITERAL") == 0) return first_of(rest);
  if (std::strcmp(head, "-ENV") == 0) return eval(first_of(rest->_tl), locals);
  if (std::strcmp(head, "-SYMBOLIC_EVAL") == 0 || std::strcmp(head, "-SYMBOLIC_OPTIMIZE") == 0)
    return symbolic ? symbolic(first_of(rest)) : nullptr;
  handled = false;
  return nullptr;
}

Anyval* InterpreterEngine::eval(Anyval* form, Anyval* locals) {
  if (form == nullptr || is_pseudo_pointer(form)) return form;
  if (form->type == Id) return lookup(as<aIdentifier>(form)->name(), locals);
  if (form->type == SymEval) return symbolic ? symbolic(static_cast<Anyval*>(as<sSymbolicEval>(form)->_expression)) : nullptr;
  if (form->type != List) return form;
  sCons* cells = as<sList>(form)->_list;
  if (cells == nullptr) return form;
  if (const char* head = identifier_name(cells->_hd)) {
    bool handled = false;
    Anyval* v = special_form(head, cells->_tl, locals, handled);
    if (handled) return v;
  }
  Anyval* f = eval(static_cast<Anyval*>(cells->_hd), locals);
  Args args;
  for (sCons* c = cells->_tl; c != nullptr; c = c->_tl) args.push_back(eval(static_cast<Anyval*>(c->_hd), locals));
  return apply(f, args);
}

HRESULT InterpreterEngine::EvalLambda(sLambda* f, sCons* args, sAnyval** out) {
  try {
    return call(f, args, out);
  } catch (const Stopped& stop) {
    *out = stop.value;
    return E_FAIL;
  }
}

HRESULT InterpreterEngine::call(sLambda* f, sCons* args, sAnyval** out) {
  Args values;
  for (sCons* c = args; c != nullptr; c = c->_tl) values.push_back(static_cast<Anyval*>(c->_hd));
  if (f != nullptr && f->type == Lam && f->_level != MARKER) {
    // A lambda made by the pack around a value: the value of its body.
    *out = eval(static_cast<Anyval*>(f->_body), nullptr);
    return S_OK;
  }
  *out = apply(value_of(f), values);
  return S_OK;
}

HRESULT InterpreterEngine::EvalLambdaByRef(sLambda* f, sCons* args, sAnyval** out) {
  return EvalLambda(f, args, out);
}

HRESULT InterpreterEngine::EvalLambda1(sLambda* f, sAnyval* a, sAnyval** out) {
  sCons first{a, nullptr};
  return EvalLambda(f, &first, out);
}

HRESULT InterpreterEngine::EvalLambda2(sLambda* f, sAnyval* a, sAnyval* b, sAnyval** out) {
  sCons second{b, nullptr};
  sCons first{a, &second};
  return EvalLambda(f, &first, out);
}

HRESULT InterpreterEngine::Compile(sAnyval*, sAnyval* source, sAnyval** out) {
  ++compilations;
  compiled_sources.push_back(ts::testing::show(source));
  sources.push_back(static_cast<Anyval*>(source));
  sLambda* program = nullptr;
  gc_->mkLambda(&program);
  *program = sLambda{};
  program->type = Lam;
  program->_level = MARKER;
  program->_body = source;
  program->_uncompiled_body = source;
  program->_flags = PROGRAM;
  *out = reinterpret_cast<sAnyval*>(program);
  return S_OK;
}

HRESULT InterpreterEngine::EvalLambdaInEnv(sLambda* f, sAnyval*, sAnyval** out) {
  *out = eval(static_cast<Anyval*>(f->_body), static_cast<Anyval*>(f->_closure));
  return S_OK;
}

}  // namespace cengxfn_test
