#include "testsupport/core_text.h"

#include <cstdio>

#include "testsupport/value_text.h"
#include "values/views.h"

namespace ts::testing {
namespace {

class CoreText {
 public:
  explicit CoreText(bool locations) : locations_(locations) {}

  std::string text(const sAnyval* v) {
    if (v == nullptr) return "null";
    if (is_pseudo_pointer(v)) return "#" + std::to_string(reinterpret_cast<uintptr_t>(v));
    switch (v->type) {
      case Num: return show(v);
      case Str: return "\"" + std::string(as<sString>(v)->data.val) + "\"";
      case Id: return std::string(as<aIdentifier>(v)->name()) + at(as<sIdentifier>(v)->_error);
      case List: return "(" + chain(as<sList>(v)->_list) + ")" + at(as<sList>(v)->_error);
      case Err: return error(as<sError>(v));
      case App: {
        const auto* a = as<sApply>(v);
        return form("%apply", text(a->_f), chain(a->_a)) + at(a->_error);
      }
      case Lam: return lambda(as<sLambda>(v));
      case Let: {
        const auto* l = as<sLet>(v);
        std::string defns;
        for (const sCons* d = l->_defns; d != nullptr; d = d->_tl) {
          const auto* defn = reinterpret_cast<const sDefn*>(d->_hd);
          if (!defns.empty()) defns += " ";
          defns += "(" + text(defn->_lhs) + " " + text(defn->_compiled_value) + ")";
        }
        return "(%let (" + defns + ") " + text(l->_expr) + " :envsize " +
               std::to_string(l->_envsize) + ")";
      }
      case IfBlock: {
        const auto* b = as<sIfBlock>(v);
        return "(%ifblock (" + chain(b->_equations) + ") " + text(b->_otherwise) + ")";
      }
      case OpCode: {
        const auto* o = as<sOpCode>(v);
        return form("%opcode", std::to_string(o->func),
                    text(o->Params[0]) + " " + text(o->Params[1]) + " " + text(o->Params[2]));
      }
      case Ass: {
        const auto* a = as<sLocalAssign>(v);
        return form("%localassign", text(a->_lhs), text(a->_rhs));
      }
      case Whl: return form("%while", text(as<sWhile>(v)->_test), text(as<sWhile>(v)->_body));
      case For: {
        const auto* f = as<sFor>(v);
        std::string rest = text(f->_range) + " " + text(f->_body);
        if (f->_optional_break_condition != nullptr) rest += " " + text(f->_optional_break_condition);
        return form("%for", text(f->_variable), rest);
      }
      case Seq: return form("%sequence", chain(as<sSequence>(v)->_sequence));
      case Sub: {
        const auto* s = as<sSubscript>(v);
        return form("%subscript", text(s->matrix), text(reinterpret_cast<const sAnyval*>(s->subs))) +
               at(s->_error);
      }
      case eLit: return form("%literal", text(as<sEvalLiteral>(v)->_expression));
      case Break: return "%break";
      case Continue: return "%continue";
      case OnError: {
        const auto* e = as<sOnError>(v);
        return form("%onerror", text(e->_default), text(e->_onerror));
      }
      case Return: return form("%return", text(as<sReturn>(v)->_value));
      case Vectorize: return form("%vectorize", text(as<sVectorize>(v)->_vec_expr));
      case SymEval: {
        const auto* s = as<sSymbolicEval>(v);
        return form("%symeval", std::to_string(s->_flags), text(s->_expression));
      }
      case NumEval: return form("%numeval", text(as<sNumericEval>(v)->_expression));
      case tPopMode: return form("%popmode", text(as<sPopMode>(v)->_expression));
      case APair: return form("%pair", text(as<sPair>(v)->_first), text(as<sPair>(v)->_second));
      case UnitedValue:
        return form("%united", text(as<sPair>(v)->_first), text(as<sPair>(v)->_second));
      case tSymbolicSwitch:
        return form("%symswitch", text(as<sPair>(v)->_first), text(as<sPair>(v)->_second));
      case SymExpr:
        return "(%symexpr \"" + std::string(as<sSymbolicExpression>(v)->data.val) + "\")";
      case Fun: {
        const sString* name = as<sFunction>(v)->data.english_name;
        return "(%function \"" + std::string(name ? name->data.val : "") + "\")";
      }
      case BigComplex:
        return form("%big", text(as<sPair>(v)->_first), text(as<sPair>(v)->_second));
      case Mat:
      case UMat: return show(v);
      case Rng: {
        const auto* r = as<sRange>(v);
        return form("%range", text(r->_initial), text(r->_next) + " " + text(r->_final));
      }
      case tEnv: return "%env";
      default: return "#" + std::to_string(static_cast<int>(v->type));
    }
  }

 private:
  std::string at(int32_t location) const {
    return locations_ && location != 0 ? "@" + std::to_string(location) : "";
  }

  static std::string form(const char* head, const std::string& a, const std::string& b = "") {
    std::string s = "(" + std::string(head);
    if (!a.empty()) s += " " + a;
    if (!b.empty()) s += " " + b;
    return s + ")";
  }

  std::string chain(const sCons* c) {
    std::string s;
    for (; c != nullptr; c = c->_tl) {
      if (!s.empty()) s += " ";
      s += text(c->_hd);
    }
    return s;
  }

  std::string error(const sError* e) const {
    std::string s = "<" + std::string(e->description ? e->description->data.val : "?");
    if (e->_error != 0) s += " @" + std::to_string(e->_error);
    if (e->param_no != 0) s += " #" + std::to_string(e->param_no);
    return s + ">";
  }

  std::string lambda(const sLambda* l) {
    std::string s = "(%lambda (" + chain(l->_bvs) + ") " + text(l->_body);
    if (l->_size != l->_arity) s += " :size " + std::to_string(l->_size);
    if (l->_flags != 0) {
      char flags[16];
      std::snprintf(flags, sizeof flags, "0x%x", l->_flags);
      s += " :flags " + std::string(flags);
    }
    if (l->_local_vars != nullptr) s += " :locals (" + chain(l->_local_vars) + ")";
    return s + ")";
  }

  bool locations_;
};

}  // namespace

std::string core_text(const sAnyval* value, bool locations) {
  return CoreText(locations).text(value);
}

}  // namespace ts::testing
