// Changes what the attached application host's program registry holds for a test's scope (a page
// opener that records instead of opening a window, a registry without some member) and offers
// the registry held before at its end.
#pragma once

#include <functional>
#include <utility>

#include "desktop/program_registry.h"
#include "sheetcore/application_host.h"

namespace desk::testing {

class ScopedRegistration {
 public:
  explicit ScopedRegistration(const std::function<void(ProgramRegistry&)>& change)
      : previous_(attached_program_registry()) {
    ProgramRegistry changed = previous_;
    change(changed);
    offer_program_registry(*application_host().site_services(), std::move(changed));
  }
  ~ScopedRegistration() { offer_program_registry(*application_host().site_services(), std::move(previous_)); }
  ScopedRegistration(const ScopedRegistration&) = delete;
  ScopedRegistration& operator=(const ScopedRegistration&) = delete;

 private:
  ProgramRegistry previous_;
};

}  // namespace desk::testing
