// The error trace dialog under the offscreen platform: the message shown, the buttons following
// the trace, stepping and closing back on the traced error.
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

#include "desktop/error_trace_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/error_trace.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_factory.h"
#include "testsupport/test_collector.h"
#include "values/views.h"

namespace desk {
namespace {

class ErrorTraceDialog : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
  eqRegion* equation(const char* name, int top) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(buyname(name));
    eq->setBox(shpBox(20, top, 120, top + 20, 20, top + 10));
    doc->insert_region(eq, 1, false, false);
    return eq;
  }
  sAnyval* error_at(eqRegion* region, sAnyval* next = nullptr) {
    const int32_t location = region->node_handles().handle_for(region->topNode());
    return reinterpret_cast<sAnyval*>(aError::mk(ts::testing::test_collector(), "undefined", location, 0,
                                                 reinterpret_cast<Anyval*>(next), nullptr));
  }

  HeadlessApplicationHost host;
  ScopedApplicationHost attached{host};
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc = std::make_unique<docDocument>(false, &framework);
};

TEST_F(ErrorTraceDialog, StepsThroughTheChainAndClosesBackOnTheTracedError) {
  eqRegion* source = equation("a", 20);
  eqRegion* traced = equation("b", 100);
  traced->HandleError(error_at(traced, error_at(source)));
  bool seen = false;
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto& dlg = static_cast<CErrorTraceDlg&>(d);
    seen = true;
    EXPECT_EQ(dlg.message->text(), QString::fromUtf8(Msg("undefined")));
    EXPECT_FALSE(dlg.first->isEnabled());
    EXPECT_FALSE(dlg.previous->isEnabled());
    EXPECT_TRUE(dlg.next->isEnabled());
    EXPECT_TRUE(dlg.last->isEnabled());
    dlg.next->click();
    EXPECT_TRUE(source->erron()) << "the source is marked";
    EXPECT_EQ(doc->current_region(), source);
    EXPECT_FALSE(dlg.next->isEnabled());
    EXPECT_TRUE(dlg.previous->isEnabled());
    dlg.close->click();
  });
  run_error_trace(nullptr, *doc, *traced, nullptr);
  EXPECT_TRUE(seen);
  EXPECT_FALSE(source->erron()) << "closing takes the mark away";
  EXPECT_EQ(doc->current_region(), traced);
  EXPECT_EQ(traced->getCurrentNode(), traced->topNode());
}

TEST_F(ErrorTraceDialog, ALoneErrorHasNoStepsToTake) {
  eqRegion* traced = equation("b", 100);
  traced->HandleError(error_at(traced));
  errortrace::ErrorTrace trace(*doc, *traced);
  CErrorTraceDlg dlg(trace);
  for (QPushButton* b : {dlg.first, dlg.previous, dlg.next, dlg.last}) EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(dlg.close->isEnabled());
}

}  // namespace
}  // namespace desk
