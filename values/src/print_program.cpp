// Printers of program fragments: lists, applications, lambdas, definitions and statements.
#include <ostream>

#include "print_internal.h"

namespace values_print {

void print_chain_a(std::ostream& out, const sCons* chain, int k) {
  if (chain == nullptr) return;
  print_element(out, chain->_hd, -1);
  const sCons* rest = chain->_tl;
  if (rest == nullptr) return;
  if (rest->_tl == nullptr) {
    print_element(out, rest->_hd, 0);
    return;
  }
  for (; rest != nullptr; rest = rest->_tl) {
    out << ' ';
    print_element(out, rest->_hd, k);
  }
}

void print_chain_b(std::ostream& out, const sCons* chain, int k) {
  for (; chain != nullptr; chain = chain->_tl) {
    out << ' ';
    print_element(out, chain->_hd, k);
  }
}

void print_chain_value(std::ostream& out, const sCons* chain, int k) {
  if (chain == nullptr) {
    token(out, "( )", 0);
    return;
  }
  token(out, "(", k);
  print_chain_a(out, chain, deeper(k));
  token(out, ")", 0);
}

void print_defns(std::ostream& out, const sCons* chain, int k) {
  token(out, "(", k);
  for (; chain != nullptr; chain = chain->_tl) print_element(out, chain->_hd, deeper(k));
  token(out, ")", k);
}

void print_list(std::ostream& out, const sAnyval* v, int k) {
  print_chain_value(out, record<sList>(v)._list, k);
}

void print_apply(std::ostream& out, const sAnyval* v, int k) {
  const auto& a = record<sApply>(v);
  token(out, "(", k);
  print_value(out, a._f, -1);
  print_chain_a(out, a._a, deeper(k));
  token(out, ")", -1);
}

void print_lambda(std::ostream& out, const sAnyval* v, int k) {
  const auto& l = record<sLambda>(v);
  token(out, "(lambda", k);
  token(out, "{", 0);
  number(out, l._level, -1);
  number(out, l._size, 0);
  token(out, "}", -1);
  print_chain_value(out, l._bvs, 0);
  print_value(out, l._body, deeper(k));
  token(out, ")", k);
}

void print_let(std::ostream& out, const sAnyval* v, int k) {
  const auto& l = record<sLet>(v);
  const int e = deeper(k);
  token(out, "(let", k);
  print_chain_value(out, l._defns, deeper(e));
  print_value(out, l._expr, e);
  token(out, ")", e);
}

void print_defn(std::ostream& out, const sAnyval* v, int k) {
  const auto& d = record<sDefn>(v);
  token(out, "(", k);
  print_value(out, d._lhs, deeper(k));
  print_value(out, d._source_value, deeper(k));
  token(out, ")", k);
}

void print_identifier(std::ostream& out, const sAnyval* v, int k) {
  const auto& id = record<sIdentifier>(v);
  token(out, text_of(id._name), k);
  if (id._idtype == IDTYPE_LOCAL) {
    token(out, "\\L", -1);
    number(out, id._local.frame_offset, -1);
    if (id._local.chain_offset != 0) {
      token(out, "#", -1);
      number(out, id._local.chain_offset, -1);
    }
  } else if (id._idtype == IDTYPE_GLOBAL) {
    token(out, "\\G", -1);
    number(out, record<sGlobal>(record<sGlobalList>(id._global)._global)._id_no, -1);
  }
}

void print_ifblock(std::ostream& out, const sAnyval* v, int k) {
  const auto& b = record<sIfBlock>(v);
  token(out, "(ifblock", k);
  print_chain_value(out, b._equations, 0);
  print_value(out, b._otherwise, deeper(k));
  token(out, ")", k);
}

// "(Head operand ...)" with the operands and the closing token on the head's line.
template <class Record, class... Fields>
void flat_operands(std::ostream& out, std::string_view head, const sAnyval* v, int k, Fields Record::*... operands) {
  const auto& r = record<Record>(v);
  token(out, head, k);
  (print_value(out, r.*operands, 0), ...);
  token(out, ")", 0);
}

void print_local_assign(std::ostream& out, const sAnyval* v, int k) {
  flat_operands(out, "(localassign ", v, k, &sLocalAssign::_lhs, &sLocalAssign::_rhs);
}

void print_while(std::ostream& out, const sAnyval* v, int k) {
  const auto& w = record<sWhile>(v);
  token(out, "(while", k);
  print_value(out, w._test, 0);
  print_value(out, w._body, deeper(k));
  token(out, ")", k);
}

void print_sequence(std::ostream& out, const sAnyval* v, int k) {
  token(out, "(sequence", k);
  print_chain_b(out, record<sSequence>(v)._sequence, deeper(k));
  token(out, ")", k);
}

void print_range(std::ostream& out, const sAnyval* v, int k) {
  flat_operands(out, "(range", v, k, &sRange::_initial, &sRange::_next, &sRange::_final);
}

void print_subscript(std::ostream& out, const sAnyval* v, int k) {
  const auto& s = record<sSubscript>(v);
  token(out, "(SUBSCRIPT", k);
  print_value(out, s.matrix, 0);
  print_chain_value(out, record<sList>(s.subs)._list, deeper(k));
  token(out, ")", k);
}

void print_for(std::ostream& out, const sAnyval* v, int k) {
  const auto& f = record<sFor>(v);
  token(out, "for ", k);
  print_value(out, f._variable, -1);
  token(out, " = ", -1);
  print_value(out, f._range, -1);
  print_value(out, f._body, deeper(k));
}

void print_symbolic_expression(std::ostream& out, const sAnyval* v, int k) {
  const auto& s = record<sSymbolicExpression>(v);
  if (s.data.val == nullptr) throw print_fault("symbolic expression without text");
  token(out, "(SymbolicExpression", k);
  token(out, s.data.val, k);
  token(out, ")", k);
}

void print_eval_literal(std::ostream& out, const sAnyval* v, int k) {
  token(out, "Literal:", k);
  print_value(out, record<sEvalLiteral>(v)._expression, 0);
}

void print_break(std::ostream& out, const sAnyval*, int k) { token(out, "break", k); }

void print_continue(std::ostream& out, const sAnyval*, int) { token(out, "continue", -1); }

void print_on_error(std::ostream& out, const sAnyval* v, int k) {
  const auto& e = record<sOnError>(v);
  print_spaced_two(out, "(OnError ", e._default, e._onerror, k);
}

void print_return(std::ostream& out, const sAnyval* v, int) {
  token(out, "(return ", -1);
  print_value(out, record<sReturn>(v)._value, -1);
  token(out, " )", -1);
}

// "(Head operand)" of a node with one operand; the closing token at close_k.
template <class Record, class Field>
void one_operand(std::ostream& out, std::string_view head, const sAnyval* v, Field Record::*operand, int k,
                 int close_k) {
  token(out, head, k);
  print_value(out, record<Record>(v).*operand, 0);
  token(out, ")", close_k);
}
template <class Record, class Field>
void one_operand(std::ostream& out, std::string_view head, const sAnyval* v, Field Record::*operand, int k) {
  one_operand(out, head, v, operand, k, k);
}

void print_vectorize(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(Vectorize", v, &sVectorize::_vec_expr, k);
}

void print_symbolic_eval(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(SymbolicEval", v, &sSymbolicEval::_expression, k);
}

void print_unit_symbolic_eval(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(UnitSymbolicEval ", v, &sSymbolicEval::_expression, k);
}

void print_numeric_eval(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(NumericEval", v, &sNumericEval::_expression, k);
}

void print_redef(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(Redef", v, &sRedef::_special_value, k);
}

void print_pop_mode(std::ostream& out, const sAnyval* v, int k) {
  one_operand(out, "(PopMode ", v, &sPopMode::_expression, k, 0);
}

}  // namespace values_print
