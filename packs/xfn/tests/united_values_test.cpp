// Values with units from a unit or a list of units.
#include "xfn/united_values.h"

#include "gcext/gc_containers.h"
#include "value_fixture.h"

namespace {

using xfn_test::any;
using xfn_test::argno_of;
using xfn_test::key_of;

class UnitedValues : public xfn_test::ValueTest {
 protected:
  static const sPair* united(const Anyval* v) {
    EXPECT_EQ(v->type, UnitedValue);
    return reinterpret_cast<const sPair*>(v);
  }
};

TEST_F(UnitedValues, DimensionlessUnitGivesTheBareValue) {
  Anyval* five = number(5);
  EXPECT_EQ(mkUnitedValue(ctx(), any(unit({})), five), five);
  EXPECT_EQ(mkUnitedValue(ctx(), any(sUnitZero), five), five);
  aUnit* m = metre();
  Anyval* r = mkUnitedValue(ctx(), any(m), five);
  EXPECT_EQ(united(r)->_first, five);
  EXPECT_EQ(united(r)->_second, any(m));
  // The classic record pairs them whatever the unit.
  r = mkUnitedValueOldUnit(ctx(), any(sUnitZero), five);
  EXPECT_EQ(united(r)->_first, five);
  EXPECT_EQ(united(r)->_second, any(sUnitZero));
}

TEST_F(UnitedValues, ValuesThatTakeNoUnit) {
  const ts::gc_vector<Anyval*> kept = {lambda(), any(mkError(gc(), "overflow", 0, 0)),
                                     any(aUnitedValue::mk(gc(), any(metre()), number(1))),
                                     any(aUnitedMatrix::mk(gc(), 1, 1, nullptr, nullptr))};
  for (Anyval* v : kept) EXPECT_EQ(mkUnitedValue(ctx(), any(metre()), v), v);
}

TEST_F(UnitedValues, ListOfEqualUnitsFoldsToOne) {
  aUnit* m = metre();
  Anyval* v = any(column({1, 2}));
  Anyval* r = mkUnitedValue(ctx(), any(list({any(m), any(metre())})), v);
  EXPECT_EQ(united(r)->_second, any(m));
  EXPECT_EQ(united(r)->_first, v);
  aUnit* s = second();
  r = mkUnitedValue(ctx(), any(list({any(s)})), number(3));
  EXPECT_EQ(united(r)->_second, any(s));
  Anyval* three = number(3);
  EXPECT_EQ(mkUnitedValue(ctx(), any(list({})), three), three);
  // A one-element list of a dimensionless unit: the bare value.
  EXPECT_EQ(mkUnitedValue(ctx(), any(list({any(unit({}))})), three), three);
}

TEST_F(UnitedValues, ListOfUnitsPairsAVectorElementByElement) {
  aUnit* m = metre();
  aUnit* s = second();
  Anyval* r = mkUnitedValue(ctx(), any(list({any(m), any(s)})), any(column({1, 2})));
  ASSERT_EQ(r->type, Mat);
  const auto* result = reinterpret_cast<const sMatrix*>(r);
  EXPECT_EQ(result->data.dims[0], 2);
  EXPECT_EQ(result->data.dims[1], 1);
  EXPECT_TRUE(result->_flags & MATRIX_HAS_EMBEDDED);
  aUnit* units[] = {m, s};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const sAnyval* e = embedded_value(result->data.rvp[i]);
    ASSERT_NE(e, nullptr);
    const sPair* p = united(static_cast<const Anyval*>(e));
    EXPECT_EQ(p->_second, any(units[i]));
    ASSERT_EQ(p->_first->type, Num);
    EXPECT_EQ(reinterpret_cast<const sComplex*>(p->_first)->data.rp, i + 1.0);
  }

  Anyval* e = mkUnitedValue(ctx(), any(list({any(m), any(s)})), any(column({1, 2, 3})));
  EXPECT_EQ(key_of(e), "incompatible units");
  EXPECT_EQ(argno_of(e), 0);
}

TEST_F(UnitedValues, PairedVectorKeepsEmbeddedElementsAndMarksArraysShared) {
  aMatrix* inner = column({7, 8});
  aMatrix* v = matrix({{0}, {5}}, {{0}, {-1}});
  embed(v, 0, 0, any(inner));
  Anyval* r = mkUnitedValue(ctx(), any(list({any(unit({})), any(second())})), any(v));
  ASSERT_EQ(r->type, Mat);
  const auto* result = reinterpret_cast<const sMatrix*>(r);
  // A dimensionless unit leaves the nested array itself, now held by the result too.
  EXPECT_EQ(embedded_value(result->data.rvp[0]), any(inner));
  EXPECT_EQ(inner->_copy_on_write_info, 1);
  EXPECT_TRUE(inner->_flags & MATRIX_SHARED);
  const sPair* second_element =
      united(static_cast<const Anyval*>(embedded_value(result->data.rvp[1])));
  const auto* z = reinterpret_cast<const sComplex*>(second_element->_first);
  EXPECT_EQ(z->data.rp, 5.0);
  EXPECT_EQ(z->data.ip, -1.0);
}

TEST_F(UnitedValues, ListOfUnitsWithAScalarKeepsTheList) {
  Anyval* units = any(list({any(metre()), any(second())}));
  Anyval* r = mkUnitedValue(ctx(), units, number(2));
  EXPECT_EQ(united(r)->_second, units);
  // A 2 x 2 matrix is not a vector either.
  Anyval* m = any(matrix({{1, 2}, {3, 4}}));
  EXPECT_EQ(united(mkUnitedValue(ctx(), units, m))->_first, m);
}

}  // namespace
