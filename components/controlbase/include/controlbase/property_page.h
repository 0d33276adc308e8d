// CLWPropertyPage: one page of a control's settings, as a model. It names its fields, each
// bound to a named property of the edited controls; the container shows it in its property
// sheet. A page may refuse to be shown (OnPropInit) and does its own work when the sheet is
// applied (OnPropApply).
#pragma once

#include <string>
#include <utility>

#include "lwfc/control_interfaces.h"

class CLWOleControl;

class CLWPropertyPage {
 public:
  explicit CLWPropertyPage(LWPageInfo info) : info_(std::move(info)) {}
  virtual ~CLWPropertyPage() = default;

  const LWPageInfo& info() const { return info_; }
  bool WasAdded() const { return added_; }
  void Added(bool added) { added_ = added; }

  // False keeps the page out of the sheet.
  virtual bool OnPropInit(CLWOleControl* /*control*/) { return true; }
  virtual void OnPropApply(CLWOleControl* /*control*/) {}

 protected:
  // What OnPropInit may adjust before the page is shown (fields enabled by the control's state).
  LWPageInfo& mutable_info() { return info_; }

 private:
  LWPageInfo info_;
  bool added_ = false;
};
