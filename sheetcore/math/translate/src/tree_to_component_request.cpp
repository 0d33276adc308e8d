// Component nodes (outputs := item, inputs below the item) and GUI control leaves as engine
// requests: the item's evaluator is applied to the inputs and the outputs are defined by it.
#include <vector>

#include "platform/dispatch.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/tree.h"
#include "translator_rules.h"
#include "translator_support.h"
#include "valuetemplates/template_reader.h"
#include "values/engine_callback.h"

namespace component_request {

using translate_detail::av;

constexpr const char* kNoComponent = "Could not Initialize Component";

// Whether the evaluator's automation face knows an "Origin" property.
bool knows_origin(ITsxComponent* evaluator) {
  ts::ComPtr<IDispatch> dispatch;
  if (FAILED(evaluator->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(dispatch.ReleaseAndGetAddressOf()))) ||
      !dispatch)
    return false;
  OLECHAR name[] = u"Origin";
  OLECHAR* names[] = {name};
  DISPID id = DISPID_UNKNOWN;
  return SUCCEEDED(dispatch->GetIDsOfNames(IID_NULL, names, 1, 1024, &id));
}

bool is_parens_around(const tree* n, uint32_t inner) {
  return n != nullptr && n->NTYPE() == nw::PARENS && n->right != nullptr && n->right->NTYPE() == inner;
}

}  // namespace component_request

Anyval* TranslatorAccess::gui_control(tree* g) {
  using namespace translate_detail;
  ITsxComponent* evaluator = get_component_interface(g);
  if (evaluator == nullptr) {
    set_error(av(aError::mk(gc(), component_request::kNoComponent, tag(g), 0, nullptr, nullptr)));
    return nullptr;
  }
  return av(aComponent::mk(gc(), evaluator, 0, 0));
}

// E(e): an inner comma list in parentheses becomes a vector of its elements.
Anyval* TranslatorAccess::component_list_element(tree* e) {
  using namespace translate_detail;
  if (!component_request::is_parens_around(e, nw::SEQUENCE)) return T(e);
  Chain c(gc());
  c.push(av(ident(gc(), "-mkListAllowAllUnits", 0)));
  c.splice(elements(e->right, false));
  return av(form(gc(), "-list2vec", 0, list(gc(), 0, c.head())));
}

void TranslatorAccess::component_inputs_into(tree* inputs, translate_detail::Chain& call) {
  using namespace translate_detail;
  if (component_request::is_parens_around(inputs, nw::INARRAY)) {
    tree* first = inputs->right;
    const int rows = first->count;
    const int cols = matrix_columns(first);
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= cols; ++c) call.push(T(matrix_element(first, r, c)));
    return;
  }
  tree* seq = inputs;
  if (seq->NTYPE() == nw::PARENS && seq->right != nullptr && seq->right->kind() == nk::SEQUENCE) seq = seq->right;
  if (seq->kind() == nk::SEQUENCE) {
    Chain items(gc());
    items.push(av(ident(gc(), "-mkListAllowAllUnits", 0)));
    std::vector<tree*> written;
    tree* n = seq;
    while (n != nullptr && n->kind() == nk::SEQUENCE) {
      written.insert(written.begin(), n->right);
      n = n->left;
    }
    written.insert(written.begin(), n);
    for (tree* e : written) items.push(component_list_element(e));
    call.push(av(list(gc(), 0, items.head())));
    return;
  }
  call.push(T(inputs));
}

Anyval* TranslatorAccess::component(tree* k) {
  using namespace translate_detail;
  update_component_ports(k);
  tree* g = component_gui_node(k);
  tree* inputs = component_inputs(k);
  if (k->right == nullptr || g == nullptr || inputs == nullptr) return nullptr;
  ITsxComponent* evaluator = get_component_interface(g);
  if (evaluator == nullptr) {
    set_error(av(aError::mk(gc(), component_request::kNoComponent, tag(g), 0, nullptr, nullptr)));
    return nullptr;
  }
  Anyval* host = av(aComponent::mk(gc(), evaluator, 0, 0));
  Anyval* item = T(g);
  const bool origin = component_request::knows_origin(evaluator);
  const bool no_inputs = (k->count & component_flags::NO_INPUTS) != 0;
  Chain call(gc());
  call.push(av(ident(gc(), origin ? "-evalComponentS_with_origin" : "-evalComponentS", tag(g))));
  if (origin) call.push(av(ident(gc(), "ORIGIN", 0)));
  call.push(host);
  call.push(item);
  if (!no_inputs) component_inputs_into(inputs, call);
  Anyval* value = anyval_format(gc(), "(-NUMERIC_EVAL %a)", list(gc(), no_inputs ? tag(g) : 0, call.head()));

  tree* outputs = component_outputs(k);
  if (outputs == nullptr || (k->count & component_flags::NO_OUTPUTS) != 0)
    return av(form(gc(), "-EVAL", tag(k), value));
  aIdentifier* define = ident(gc(), "-DEFINE", tag(k));
  if (outputs->kind() == nk::PAIR) {
    Cons* params = elements(outputs->right != nullptr ? outputs->right->right : nullptr, false);
    aList* lam = list_of(gc(), 0, ident(gc(), "-lambda", 0), list(gc(), 0, params), value);
    return av(list_of(gc(), 0, define, T(outputs->left), lam));
  }
  return av(list_of(gc(), tag(k), define, T(outputs), value));
}
