#pragma once
// A worksheet with its view and a fake target, regions added by box, message boxes recorded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/busy_section.h"
#include "desktop/command_table.h"
#include "fake_target.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"

namespace desk::testing {

class RecordingHost : public HeadlessApplicationHost {
 public:
  std::vector<std::string> boxes;
  int page_setups = 0;
  MessageAnswer show_message(const MessageBoxRequest& box) override {
    boxes.push_back(box.text);
    return headless_answer(box.kind);
  }
  int run_page_setup(PageSetupDialog&) override {
    ++page_setups;
    return ID_CANCEL;
  }
};

class CommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_busy_state();
    docDocumentView::reset_views();
    core().set_grid(10, 10);
    view.on_size({400, 300});
  }
  void TearDown() override {
    reset_busy_state();
    docDocumentView::reset_views();
  }

  docDocument& core() { return *doc.core(); }
  docRegion* add(int top) {
    auto* r = RegionObj<docRegion>::create();
    r->setBox(shpBox(10, top, 60, top + 20, 10, top + 10));
    core().insert_region(r, 1, false, false);
    return r;
  }
  CommandContext with_document() { return {&doc, &view, &target}; }
  CommandContext without_document() { return {nullptr, nullptr, &target}; }
  bool enabled(int id, const CommandContext& c) { return command_state(id, c).enabled; }

  RecordingHost host;
  ScopedApplicationHost attached{host};
  FakeTarget target;
  CTessaryDoc doc{true, false};
  docDocumentView view{doc.core()};
};

}  // namespace desk::testing
