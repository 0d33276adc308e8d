// What the window tests of the view share: the test application, a scripted application host
// that keeps every box and answers as told, and the example worksheet opened without an engine.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/busy_section.h"
#include "desktop/tessary_view.h"
#include "desktop/test_app.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"

namespace desk::testing {

class ScriptedHost final : public HeadlessApplicationHost {
 public:
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    texts.push_back(box.text);
    return answer;
  }
  // A calculation polls for input here.
  bool pump_event() override {
    if (pumped) pumped();
    return false;
  }
  std::vector<std::string> texts;
  std::function<void()> pumped;
  MessageAnswer answer = MessageAnswer::no;
};

class ViewFixture : public ::testing::Test {
 protected:
  ViewFixture() { desk::test_app(); }
  void SetUp() override {
    docDocumentView::reset_views();
    reset_busy_state();
  }
  void TearDown() override {
    docDocumentView::reset_views();
    reset_busy_state();
  }
  // The example worksheet, opened without an engine.
  static std::unique_ptr<CTessaryDoc> open_example() {
    auto doc = std::make_unique<CTessaryDoc>(true, false);
    EXPECT_TRUE(doc->OnOpenDocument(TS_EXAMPLE_WORKSHEET));
    return doc;
  }
  // A window on `doc` of the given size, shown and exposed.
  static std::unique_ptr<CTessaryView> shown_view(CTessaryDoc* doc, int width = 800, int height = 600) {
    auto view = std::make_unique<CTessaryView>(doc);
    view->resize(width, height);
    view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    return view;
  }
  static int region_count(const CTessaryDoc& doc) {
    int n = 0;
    for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) ++n;
    return n;
  }

  ScriptedHost host;
  ScopedApplicationHost scoped{host};
};

// A blank worksheet with its engine in a shown window that has the focus.
class BlankWorksheetView : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, true);
    view = shown_view(doc.get());
    view->setFocus();
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  // Keys typed at a point of free space; the equation they make, left.
  eqRegion* typed_at(int top, const char* keys) {
    docDocument& core = *doc->core();
    core.go_into_limbo();
    core.set_cursor({24, top});
    QTest::keyClicks(view.get(), keys);
    docRegion* current = core.current_region();
    core.go_into_limbo();
    return current != nullptr ? current->castToEq() : nullptr;
  }

  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
};

}  // namespace desk::testing
