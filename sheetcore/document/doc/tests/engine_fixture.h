// A worksheet with its own engine, equation regions placed in reading order, the message boxes
// it shows, and answers printed as the request-script calculator prints them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_units.h"
#include "doc_fixture.h"
#include "platform/class_table.h"
#include "result_text.h"
#include "sheet_testing/worksheet_fixture.h"
#include "sheetcore/message_boxes.h"
#include "valuetemplates/template_reader.h"
#include "values/views.h"
#include "sheetcore/tessary_doc.h"

// An equation region whose request is written as value text, the calculator's own form.
class RequestTextEq : public eqRegion {
 public:
  void set_request(std::string text) {
    request_ = std::move(text);
    SetFlag(0, 0x1);
    or_status(CHANGED);
  }
  ceComputeRequest* generate_request(ItsAllocator* gc) override {
    Anyval* value = gc != nullptr ? anyval_format(gc, request_.c_str()) : nullptr;
    return value != nullptr ? ceComputeRequest::mk(gc, _Eval, value, nullptr, nullptr, false) : nullptr;
  }

 private:
  std::string request_;
};

using RecordingSink = sheet_testing::OkRecordingHost;

class EngineDocTest : public sheet_testing::WorksheetFixture<RecordingSink> {
 protected:
  void SetUp() override {
    WorksheetFixture::SetUp();
    void* made = nullptr;
    if (SUCCEEDED(ts::create_object(PROGID_CoreUnits, ICoreUnits::iid, &made)))
      units_ = static_cast<ICoreUnits*>(made);
  }
  void TearDown() override {
    doc.reset();
    if (units_ != nullptr) units_->Release();
    WorksheetFixture::TearDown();
  }

  // A new equation region at (0, y) holding the request.
  eqRegion* equation(int y, const std::string& request, bool compute = true) {
    auto* eq = RegionObj<RequestTextEq>::create();
    eq->set_request(request);
    eq->setBox(shpBox(0, y, 100, y + 10, 0, y));
    doc->insert_region(eq, 1, compute, false);
    return eq;
  }

  std::string text_of(eqRegion* eq) {
    tsrycalc::Printing printing{doc->allocator(), units_, nullptr};
    return tsrycalc::result_text(eq->GetUnitedAnswer(), printing);
  }

 private:
  ICoreUnits* units_ = nullptr;
};
