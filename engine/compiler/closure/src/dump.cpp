#include "closure/dump.h"

#include <cstdio>
#include <sstream>

#include "closure/flow_graph.h"
#include "closure/nodes.h"
#include "valuehelpers/value_kinds.h"

namespace {

void number_text(std::ostream& out, double re, double im) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", re);
  out << buffer;
  if (im != 0.0) {
    std::snprintf(buffer, sizeof buffer, "%+.15gi", im);
    out << buffer;
  }
}

void value_text(std::ostream& out, const sAnyval* v) {
  if (v == nullptr) {
    out << "null";
    return;
  }
  if (is_pseudo_pointer(v)) {
    out << "#" << reinterpret_cast<uintptr_t>(v);
    return;
  }
  switch (v->type) {
    case Num: number_text(out, as<sComplex>(v)->data.rp, as<sComplex>(v)->data.ip); return;
    case Str: out << '"' << as<sString>(v)->data.val << '"'; return;
    case Id: out << "'" << (identifier_name(v) != nullptr ? identifier_name(v) : "?"); return;
    case Err: {
      const sString* key = as<sError>(v)->description;
      out << '<' << (key != nullptr ? key->data.val : "") << '>';
      return;
    }
    case Unit: {
      const auto* u = as<sUnit>(v);
      bool plain = true;
      for (double d : u->_powers.dims) plain = plain && d == 0.0;
      const bool zero = is_kind(u->_delayed, Num) && as<sComplex>(u->_delayed)->data.rp == 0.0 &&
                        as<sComplex>(u->_delayed)->data.ip == 0.0;
      if (plain) {
        out << (zero ? "0u" : "1u");
        return;
      }
      out << "u[";
      for (int k = 0; k < 9; ++k) out << (k ? " " : "") << u->_powers.dims[k];
      out << "]";
      return;
    }
    case UnitedValue:
      out << "(united ";
      value_text(out, as<sPair>(v)->_first);
      out << " ";
      value_text(out, as<sPair>(v)->_second);
      out << ")";
      return;
    case Fun: {
      const sString* name = as<sFunction>(v)->data.english_name;
      out << "#'" << (name != nullptr ? name->data.val : "?");
      return;
    }
    default: out << "#<kind " << static_cast<int>(v->type) << ">"; return;
  }
}

void text(std::ostream& out, asn* node);

void list_text(std::ostream& out, asn_list* list) {
  for (bool first = true; list != nullptr; list = list->tail, first = false) {
    if (!first) out << ' ';
    text(out, list->head);
  }
}

void text(std::ostream& out, asn* node) {
  if (node == nullptr) {
    out << "null";
    return;
  }
  switch (node->kind()) {
    case asn_kind::list:
    case asn_kind::varlist:
      out << '[';
      list_text(out, node->as_list());
      out << ']';
      return;
    case asn_kind::body:
      out << "(seq ";
      list_text(out, node->as_list());
      out << ')';
      return;
    case asn_kind::lambda: {
      asn_lambda* l = node->as_lambda();
      out << "(lambda (";
      list_text(out, l->parameters);
      out << ") ";
      text(out, l->body);
      out << ')';
      return;
    }
    case asn_kind::let: {
      asn_let* l = node->as_let();
      out << "(let (";
      text(out, l->variable());
      out << ' ';
      text(out, l->value());
      out << ") ";
      text(out, l->body);
      out << ')';
      return;
    }
    case asn_kind::setf:
    case asn_kind::var_setf: {
      asn_setf* s = node->as_setf();
      out << (node->kind() == asn_kind::setf ? "(uv:= " : "(:= ");
      text(out, s->target);
      out << ' ';
      text(out, s->value);
      out << ')';
      return;
    }
    case asn_kind::apply: {
      asn_apply* a = node->as_apply();
      out << '(' << (a->vectorized ? "~" : "");
      text(out, a->callee);
      if (a->args != nullptr) out << ' ';
      list_text(out, a->args);
      out << ')';
      return;
    }
    case asn_kind::if_node: {
      asn_if* i = node->as_if();
      out << "(if ";
      text(out, i->condition);
      out << ' ';
      text(out, i->then_part);
      out << ' ';
      text(out, i->else_part);
      out << ')';
      return;
    }
    case asn_kind::variable: out << node->as_variable()->identifier()->name(); return;
    case asn_kind::label: out << "L:" << node->as_label()->variable->identifier()->name(); return;
    case asn_kind::label_ref:
      out << "->" << node->as_label_ref()->label->variable->identifier()->name();
      return;
    case asn_kind::identifier: out << node->as_identifier()->name(); return;
    case asn_kind::op: out << node->as_operator()->display_name; return;
    case asn_kind::xfn_function: out << node->as_xfn_function()->name->name(); return;
    case asn_kind::stdcall_function: {
      out << '{';
      text(out, node->as_stdcall_function()->value_function);
      out << '}';
      return;
    }
    default: value_text(out, node->as_anyval()->value); return;
  }
}

}  // namespace

std::string closure_text(asn* node) {
  std::ostringstream out;
  text(out, node);
  return out.str();
}

std::string flow_graph_text(flow_graph* graph) {
  std::ostringstream out;
  for (plain_list<basic_block>* l = graph->blocks; l != nullptr; l = l->next) {
    basic_block* b = l->item;
    out << "block " << b->number;
    for (plain_list<asn_label>* lab = b->labels; lab != nullptr; lab = lab->next)
      out << " L:" << lab->item->variable->identifier()->name();
    if (b->next != nullptr) out << " next " << b->next->number;
    if (b->target != nullptr) out << " target " << b->target->number;
    if (b->exit) out << " exit";
    out << " preds";
    for (plain_list<basic_block>* p = b->predecessors; p != nullptr; p = p->next)
      out << ' ' << p->item->number;
    out << '\n';
    for (asn_list* s = b->first; s != nullptr; s = s->tail) out << "  " << closure_text(s->head) << '\n';
  }
  return out.str();
}
