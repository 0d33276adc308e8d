#include "sheetmath/eq_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

#include "bitmaps/dibitmap.h"
#include "doc_fixture.h"
#include "platform/message_texts.h"
#include "qtdraw/qt_context.h"
#include "sheet_testing/worksheet_regions.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"
#include "draw_testing/recording_context.h"
#include "sheetmath/equation_walks.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "tree_print.h"
#include "testsupport/test_collector.h"
#include "tree_text.h"
#include "values/allocator.h"
#include "values/message_keys.h"
#include "values/views.h"

namespace {

eqRegion* region_with(const char* text) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree(text));
  return eq;
}

TEST(EquationRegion, NewRegionDefaults) {
  auto* eq = RegionObj<eqRegion>::create();
  EXPECT_EQ(eq->engine_handle, -3);
  EXPECT_TRUE(eq->empty_region());
  EXPECT_STREQ(eq->getType(), "EQN");
  EXPECT_EQ(eq->region_type(), RK_EQUATION);
  EXPECT_EQ(eq->castToEq(), eq);
  EXPECT_EQ(eq->get_last_eq_region(), eq);
  EXPECT_TRUE(eq->can_optimize());
  EXPECT_EQ(eq->get_status(), uint32_t{eqRegion::DETACHED});
  EXPECT_EQ(eq->getCurrentNode(), eq->get_eqn()->right);
  EXPECT_FALSE(eq->erron());
  EXPECT_EQ(eq->GetUnitedAnswer(), nullptr);
  eq->using_metafile(true);
  EXPECT_TRUE(eq->using_metafile());
  EXPECT_TRUE(eq->empty_region());  // other flag bits untouched
  eq->destroy();
}

TEST(EquationRegion, CopiesAreOutsideTheEngineWithTheirOwnTree) {
  eqRegion* eq = region_with("(DEFINE x (PLUS a 1))");
  eq->engine_handle = 12;
  eq->set_optimization_flags(0x60);
  eqRegion copy(*eq);
  EXPECT_EQ(copy.engine_handle, -3);
  EXPECT_EQ(copy.optimization_flags(), 0x60u);
  EXPECT_NE(copy.get_eqn(), eq->get_eqn());
  EXPECT_EQ(print_tree(copy.topNode()), print_tree(eq->topNode()));
  EXPECT_EQ(copy.getCurrentNode(), copy.get_eqn()->right);
  EXPECT_NE(copy.component_face(), eq->component_face());
  eq->destroy();
}

TEST(EquationRegion, OptimisationFlags) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_document_optimizes(true);
  EXPECT_TRUE(eq->should_optimize());
  eq->should_optimize(false);
  EXPECT_FALSE(eq->should_optimize());
  EXPECT_EQ(eq->fix_80_optimize_for_70(), -1);
  const struct {
    int32_t stored;
    uint32_t read;
  } cases[] = {{-1, 0xa0}, {1, 0x60}, {0, 0x20}, {16, 16}, {0x35, 0x35}};
  for (const auto& c : cases) {
    eq->set_optimization_flags(static_cast<uint32_t>(c.stored));
    eq->fix_70_optimize_for_80();
    EXPECT_EQ(eq->optimization_flags(), c.read) << c.stored;
  }
  eq->set_document_optimizes(false);
  eq->set_optimization_flags(0x60);
  EXPECT_EQ(eq->fix_80_optimize_for_70(), 1);
  eq->destroy();
}

TEST(EquationRegion, ErrorsAndTheirTip) {
  eqRegion* eq = region_with("(COMPUTE (PLUS a 1) _)");
  eq->setBox(shpBox(100, 50, 200, 80, 100, 70));
  tree* a = eq->topNode()->left->left;
  a->box = shpBox(0, 0, 10, 10, 4, 8);
  const void* owner = nullptr;
  const char* text = "unchanged";
  int x = 0, y = 0;
  EXPECT_FALSE(eq->getErrorInfo(owner, text, x, y));
  eq->eqErrCode(a, "undefined");
  EXPECT_TRUE(eq->erron());
  EXPECT_EQ(eq->get_erron(), 0);
  ASSERT_TRUE(eq->getErrorInfo(owner, text, x, y));
  EXPECT_EQ(owner, eq);
  EXPECT_STREQ(text, "undefined");
  EXPECT_EQ(x, 104);
  EXPECT_EQ(y, 80 + 5 + 2);
  EXPECT_EQ(eq->remerr(), 0);
  EXPECT_FALSE(eq->erron());
  eq->destroy();
}

// A region read from a file or copied while in error starts with its cursor on the outermost
// error mark; when the marks go (the region is sent again), the cursor moves to the expression
// they wrapped instead of staying on a freed node.
TEST(EquationRegion, TheCursorOnAnErrorMarkMovesToTheExpressionWhenTheMarksGo) {
  eqRegion* eq = region_with("(COMPUTE (PLUS a 1) _)");
  tree* a = eq->topNode()->left->left;
  eq->eqErrCode(a, "undefined");
  eq->eqErrCode(a, "division by zero");
  ASSERT_TRUE(eq->erron());
  for (const bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "a copy" : "the region");
    eqRegion* region = eq;
    if (copied) {
      region = RegionObj<eqRegion>::create();
      *region = *eq;  // the copy's cursor starts on the copy's outermost mark
    } else {
      region->setCurrentNode(region->get_eqn()->right);
    }
    ASSERT_TRUE(region->erron());
    ASSERT_EQ(region->getCurrentNode(), region->get_eqn()->right);
    region->remerr();
    EXPECT_FALSE(region->erron());
    EXPECT_EQ(region->getCurrentNode(), region->topNode());
    if (copied) region->destroy();
    else eq->eqErrCode(eq->topNode()->left->left, "undefined");
  }
  eq->destroy();
}

// An error whose number names no node of the tree (a removed one, another region's) blames the
// top expression.
TEST(EquationRegion, ErrorsNamingNoLiveNodeBlameTheTop) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  eqRegion* eq = region_with("(COMPUTE (PLUS a 1) _)");
  tree* a = eq->topNode()->left->left;
  const int32_t live = eq->node_handles().handle_for(a);
  tree* gone = buyname("gone");
  const int32_t stale = eq->node_handles().handle_for(gone);
  selltree(gone);
  for (int32_t location : {stale, 987654, 0, -5}) {
    eq->HandleError(reinterpret_cast<sAnyval*>(aError::mk(gc, "undefined", location, 0, nullptr, nullptr)));
    ASSERT_TRUE(eq->erron());
    EXPECT_EQ(eq->get_eqn()->right->left, eq->topNode()) << location;
    eq->remerr();
  }
  eq->HandleError(reinterpret_cast<sAnyval*>(aError::mk(gc, "undefined", live, 0, nullptr, nullptr)));
  EXPECT_EQ(eq->get_eqn()->right->left, a);
  EXPECT_NE(eq->GetError(), nullptr);
  eq->destroy();
}

// An error shows its message followed by what its extra text names: a built-in whose pack could
// not be loaded the built-in with the loader's reason, incompatible units the two units, an
// undefined variable its name as written (without the engine's marks). The key, by which the
// help page of the message is found, stays the key alone.
TEST(EquationRegion, AnErrorShowsWhatItsExtraTextNamesAfterItsMessage) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  struct Case {
    const char* key;
    const char* extra;
    const char* shown;
  };
  const Case cases[] = {
      {keys::PACK_NOT_LOADED, "brokenfn: its pack /p/libx.so could not be loaded: file too short",
       "function unavailable: brokenfn: its pack /p/libx.so could not be loaded: file too short"},
      {keys::PACK_NOT_LOADED, nullptr, "function unavailable"},
      {keys::INCOMPATIBLE_UNITS, "m and s", "incompatible units: m and s"},
      {keys::UNDEFINED_VARIABLE, "slop-f-", "undefined variable: slop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    eqRegion* eq = region_with("(COMPUTE (PAIR brokenfn (PARENS - 1)) _)");
    eq->HandleError(reinterpret_cast<sAnyval*>(aError::mk(gc, c.key, 0, 0, nullptr, c.extra)));
    EXPECT_EQ(eq->shown_error_text(false), c.shown);
    EXPECT_EQ(sheet_testing::error_text(eq), c.key);
    eq->destroy();
  }
}

// An error's box has room for the message it draws (the translated text, longer than its key):
// a picture of the region holds the whole box, none of it cut at the picture's right edge.
TEST(EquationRegion, AnErrorsBoxHasRoomForItsMessage) {
  ItsAllocator* gc = ts::testing::test_collector();
  ASSERT_NE(gc, nullptr);
  eqRegion* eq = region_with("(COMPUTE (PLUS a 1) _)");
  ASSERT_STRNE(Msg("MapleFail"), "MapleFail");
  eq->HandleError(reinterpret_cast<sAnyval*>(aError::mk(gc, "MapleFail", 0, 0, nullptr, nullptr)));
  ASSERT_TRUE(eq->erron());
  std::unique_ptr<winGraphicsContext> measure(winGraphicsContext::create_image_gc(1, 1));
  eq->pack(measure.get());
  const std::unique_ptr<BitmapRegion> picture = MakePictureRegionFromRegion(eq);
  ASSERT_NE(picture, nullptr);
  ts_dibitmap* dib = picture->GetDIB();
  const uint32_t w = dib->Width(), h = dib->Height();
  dib->LockBitmap();
  int edge = 0, inked = 0;
  for (uint32_t y = 0; y < h; ++y)
    for (uint32_t x = 0; x < w; ++x) {
      const bool ink = (dib->GetPixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
      inked += ink;
      edge += ink && x + 1 == w;
    }
  dib->UnlockBitmap();
  EXPECT_GT(inked, 100);
  EXPECT_EQ(edge, 0) << "the message runs past the region's right edge";
  eq->destroy();
}

// Change notices of the engine, old and new style, from a given status.
TEST(EquationRegion, NoticesMoveTheStatus) {
  const struct {
    bool new_style;
    int notice;
    uint32_t before;
    bool interrupted;
    uint32_t after;
    bool computing;
    bool still_interrupted;
  } cases[] = {
      {false, 1, 0, false, eqRegion::PENDING, true, false},
      {false, 0, eqRegion::PENDING, false, eqRegion::PENDING | eqRegion::ANSWER_DUE, true, false},
      {false, 2, 0, true, eqRegion::ANSWER_DUE, false, true},
      {true, 1, 0, false, eqRegion::PENDING, true, false},
      {true, 3, eqRegion::PENDING, false, eqRegion::ANSWER_DUE | eqRegion::DISPLAY_CHANGED, false, false},
      {true, 0, 0, true, eqRegion::ANSWER_DUE | eqRegion::DISPLAY_CHANGED, false, false},
      {true, 0, eqRegion::ANSWER_DUE, true, eqRegion::ANSWER_DUE, false, false},
      {true, 2, 0, false, eqRegion::ANSWER_DUE | eqRegion::DISPLAY_CHANGED, false, false},
  };
  for (const auto& c : cases) {
    eqRegion eq;
    eq.set_status(c.before);
    eq.set_computing(c.before == eqRegion::PENDING);
    if (c.interrupted) eq.set_interrupted(true);
    const int before = eq.notifications();
    EXPECT_EQ(c.new_style ? eq.NewNotifyChanged(1, c.notice) : eq.NotifyChanged(1, c.notice), S_OK);
    EXPECT_EQ(eq.notifications(), before + 1);
    EXPECT_EQ(eq.get_status(), c.after) << c.new_style << " " << c.notice;
    EXPECT_EQ(eq.is_computing(), c.computing) << c.new_style << " " << c.notice;
    EXPECT_EQ(eq.is_interrupted(), c.still_interrupted) << c.new_style << " " << c.notice;
  }
  eqRegion eq;
  eq.set_status(0);
  eq.set_interrupted(false);
  EXPECT_EQ(eq.get_status(), uint32_t{eqRegion::ANSWER_DUE});
}

TEST(EquationRegion, TheAuditBracketsSumsInProductsAndHighlights) {
  set_equation_audit(true);
  const struct {
    const char* text;
    const char* repaired;  // null: unchanged
  } cases[] = {
      {"(COMPUTE (TIMES (PLUS a b) c) _)", "(COMPUTE (TIMES (PARENS - (PLUS a b)) c) _)"},
      {"(COMPUTE (TIMES c (MINUS a b)) _)", "(COMPUTE (TIMES c (PARENS - (MINUS a b))) _)"},
      {"(COMPUTE (FACTORIAL (PLUS a 1) -) _)", "(COMPUTE (FACTORIAL (PARENS - (PLUS a 1)) -) _)"},
      {"(COMPUTE (PLUS (TIMES a b) c) _)", nullptr},
      {"(COMPUTE (TIMES (PARENS - (PLUS a b)) c) _)", nullptr},
  };
  for (const auto& c : cases) {
    eqRegion* eq = region_with(c.text);
    eq->tree_fixup();
    EXPECT_EQ(print_tree(eq->topNode()), c.repaired ? c.repaired : c.text);
    EXPECT_EQ(eq->GetFlag(0x8), c.repaired ? 1 : 0) << c.text;
    EXPECT_EQ(eq->get_local_background_color() != nullptr, c.repaired != nullptr) << c.text;
    if (c.repaired) {
      EXPECT_EQ(eq->get_local_background_color()->packed(), tsryRGBcolor(255, 192, 203).packed());
    }
    eq->destroy();
  }
  set_equation_audit(false);
  eqRegion* eq = region_with("(COMPUTE (TIMES (PLUS a b) c) _)");
  eq->tree_fixup();
  EXPECT_EQ(print_tree(eq->topNode()), "(COMPUTE (TIMES (PLUS a b) c) _)");
  eq->destroy();
  set_equation_audit(std::nullopt);
}

int g_laid_out = 0;
int g_drawn = 0;

TEST(EquationRegion, LayoutAndDrawingGoThroughTheWalks) {
  eqRegion* eq = region_with("(COMPUTE x _)");
  eq->setBox(shpBox(0, 0, 30, 12, 0, 9));
  RecordingContext gc;
  set_equation_walks(EquationWalks{});
  eq->show(&gc);  // no walks: only the region's own parts
  EXPECT_TRUE(gc.ops.empty());
  EquationWalks walks;
  walks.layout = [](eqRegion& r, dspIC*) {
    ++g_laid_out;
    r.setBox(shpBox(0, 0, 40, 14, 0, 10));
    return true;
  };
  walks.draw = [](eqRegion&, dspGraphicsContext* c) {
    ++g_drawn;
    c->dspSetPixel(1, 1);
  };
  set_equation_walks(walks);
  eq->or_status(eqRegion::LAID_OUT | eqRegion::DISPLAY_CHANGED);
  eq->pack(static_cast<dspIC*>(nullptr));
  EXPECT_EQ(g_laid_out, 1);
  EXPECT_EQ(eq->getBox().right(), 40);
  EXPECT_EQ(eq->get_status() & eqRegion::LAID_OUT, 0u);
  eq->SetFlag(0x400, 0x400);
  eq->show(&gc);
  EXPECT_EQ(g_drawn, 1);
  ASSERT_FALSE(gc.ops.empty());
  EXPECT_EQ(gc.ops.front().op, "dspSetPixel");  // the tree first, then the border
  EXPECT_EQ(gc.of("dspRectangle").size(), 4u);
  EXPECT_EQ(eq->get_status() & eqRegion::DISPLAY_CHANGED, 0u);
  reset_equation_walks();
  eq->destroy();
}

// Numbers handed to the face name nodes only inside the region's live tree and of the right
// kind; anything else changes nothing.
class ComponentFace : public ::testing::Test {
 protected:
  void SetUp() override {
    gc_ = ts::testing::test_collector();
    ASSERT_NE(gc_, nullptr);
    eq_ = region_with("(COMPUTE (INTEGRAL (BIND 0 1) (BIND x (POWER x 2))) _)");
    other_ = region_with("(COMPUTE (INTEGRAL (BIND 0 1) (BIND x x)) _)");
    integral_ = eq_->topNode()->left;
    foreign_ = other_->topNode()->left;
  }
  void TearDown() override {
    if (eq_) eq_->destroy();
    if (other_) other_->destroy();
  }
  sAnyval* num(double v) {
    sComplex* c = nullptr;
    EXPECT_EQ(gc_->mkComplex(&c), S_OK);
    c->type = Num;
    c->data = {v, 0};
    return reinterpret_cast<sAnyval*>(c);
  }
  // A solve answer's node number comes as a plain integer in its slot, the others as numbers.
  HRESULT eval(double command, double reference, double value) {
    sAnyval* in[3] = {num(command), command == 2 ? plain(reference) : num(reference), num(value)};
    return eq_->component_face()->Eval(nullptr, 3, in, nullptr);
  }
  static sAnyval* plain(double n) {
    return reinterpret_cast<sAnyval*>(static_cast<intptr_t>(static_cast<int64_t>(n)));
  }

  ItsAllocator* gc_ = nullptr;
  eqRegion* eq_ = nullptr;
  eqRegion* other_ = nullptr;
  tree* integral_ = nullptr;
  tree* foreign_ = nullptr;
};

TEST_F(ComponentFace, OnlyLiveNodesOfTheRightKindAreWritten) {
  const int32_t mine = eq_->node_handles().handle_for(integral_);
  const int32_t theirs = eq_->node_handles().handle_for(foreign_);
  const int32_t plain_node = eq_->node_handles().handle_for(integral_->right->right);
  tree* freed = buyname("gone");
  const int32_t stale = eq_->node_handles().handle_for(freed);
  selltree(freed);
  std::mt19937 random(7);
  for (int i = 0; i < 200; ++i) {
    const double r = static_cast<int32_t>(random());
    for (double command : {2.0, 3.0, 4.0}) EXPECT_EQ(eval(command, r, 5), S_OK);
  }
  for (int32_t h : {theirs, plain_node, stale, 0, 0x8000, 0x100030, INT32_MAX})
    for (double command : {2.0, 3.0, 4.0}) eval(command, h, 5);
  EXPECT_EQ(integral_->option_value, 0);
  EXPECT_EQ(foreign_->option_value, 0);
  // No answer hung anywhere.
  EXPECT_EQ(print_tree(eq_->topNode()), "(COMPUTE (INTEGRAL (BIND 0 1) (BIND x (POWER x 2))) _)");
  // The integral itself takes its method.
  eval(3, mine, 4);
  EXPECT_EQ(integral_->option_value, 4);
  // Wrong kinds of inputs and counts.
  sAnyval* in[3] = {nullptr, num(mine), num(9)};
  EXPECT_EQ(eq_->component_face()->Eval(nullptr, 3, in, nullptr), S_OK);
  EXPECT_EQ(eq_->component_face()->Eval(nullptr, 3, nullptr, nullptr), S_OK);
  in[0] = num(3);
  EXPECT_EQ(eq_->component_face()->Eval(nullptr, 2, in, nullptr), S_OK);
  EXPECT_EQ(integral_->option_value, 4);
}

TEST_F(ComponentFace, AFaceOutlivesItsRegionInert) {
  ITsxComponent* face = eq_->component_face();
  face->AddRef();
  const int32_t mine = eq_->node_handles().handle_for(integral_);
  eq_->destroy();
  eq_ = nullptr;
  sAnyval* in[3] = {num(3), num(mine), num(4)};
  EXPECT_EQ(face->Eval(nullptr, 3, in, nullptr), S_OK);
  face->Release();
}

}  // namespace
