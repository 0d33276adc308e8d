// A test fixture holding one worksheet document (with its engine or without) and the framework
// side it reports to, under an application host attached for the test.
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <memory>
#include <optional>
#include <string>

#include "sheet_testing/recording_host.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"

namespace sheet_testing {

// `Base` is the fixture it builds on (set up before the document, torn down after it); `Host`
// answers the library while the test runs. With an engine, set-up fails when the document has
// none (the message shown says why).
template <class Host = RecordingHost, class Base = ::testing::Test>
class WorksheetFixture : public Base {
 protected:
  explicit WorksheetFixture(bool with_engine = true) : with_engine_(with_engine) {}

  void SetUp() override {
    Base::SetUp();
    attached_.emplace(host);
    doc = std::make_unique<docDocument>(with_engine_, &framework);
    if (with_engine_) ASSERT_NE(doc->engine(), nullptr) << shown_text();
  }
  void TearDown() override {
    doc.reset();
    attached_.reset();
    Base::TearDown();
  }

  Host host;
  CTessaryDoc framework;
  std::unique_ptr<docDocument> doc;

 private:
  std::string shown_text() const {
    if constexpr (std::derived_from<Host, RecordingHost>)
      return host.last_text();
    else
      return {};
  }

  bool with_engine_;
  std::optional<ScopedApplicationHost> attached_;
};

}  // namespace sheet_testing
