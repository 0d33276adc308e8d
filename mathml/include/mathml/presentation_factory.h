// Values to presentation MathML: which elements, attributes and entities stand for each value
// kind, operator and special form. One factory serves one conversion.
#pragma once

#include <map>
#include <string>

#include "mathml/ml_expr_factory.h"

struct ICoreUnits;

namespace mathml {

class MLPresentationFactory;
using OperatorLayout = MLExpr* (*)(MLPresentationFactory& f, const char* name,
                                   const MLExprList& args);
using SpecialLayout = MLExpr* (*)(MLPresentationFactory& f, const char* name, Cons* args);

class MLPresentationFactory final : public MLExprFactory {
 public:
  // units: the units object (may be null; only unit values need it), not owned.
  MLPresentationFactory(alloc& arena, ItsAllocator* gc, bool escape, ICoreUnits* units,
                        int32_t unit_system, std::string prefix);

  const char* string_tag() const override { return "mi"; }
  MLExpr* make_identifier(const char* name) override;
  MLExpr* from_string(Anyval* value) override;
  MLExpr* make_number(const char* re, bool re_negative, const char* im,
                      bool im_negative) override;
  MLExpr* from_pair(Anyval* value) override;
  MLExpr* from_unit(Anyval* value) override;
  MLExpr* layout_special(const char* name, Cons* args) override;
  MLExpr* layout_operator(const char* name, const MLExprList& args) override;

  // mi of the name, a font tag "_FONT_<n>_" dropped; no split at dots.
  MLExpr* make_plain_identifier(const char* name);
  // The infix join of a name over the elements: none empty, one itself, else
  // mrow(y1, op, y2, op, ... yn) with op the name's element.
  MLExpr* join(const char* name, const MLExprList& items);
  // The default function application f(x1, ..., xn).
  MLExpr* apply_function(const char* name, const MLExprList& args);
  // Helpers of the layouts.
  MLExpr* wrap(const char* tag, std::initializer_list<MLExpr*> children);
  MLExpr* wrap(const char* tag, const MLExprList& children);
  MLExpr* mo(const char* text) { return make_simple("mo", text); }
  // An mtable (columnalign='left') of one mtr(mtd(row)) per row.
  MLExpr* program_table(const MLExprList& rows);

 private:
  void seed_identifiers();
  MLExpr* seed(const char* text, const char* tag, TextKind kind,
               std::initializer_list<std::pair<const char*, const char*>> attributes);

  ICoreUnits* units_;
  int32_t unit_system_;
  std::map<std::string, OperatorLayout, std::less<>> operators_;
  std::map<std::string, SpecialLayout, std::less<>> specials_;
};

}  // namespace mathml
