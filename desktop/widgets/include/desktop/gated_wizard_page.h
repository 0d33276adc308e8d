// A wizard page whose Next or Finish waits on a test and whose leaving may be refused.
#pragma once

#include <QWizardPage>

#include <functional>

namespace desk {

class GatedWizardPage final : public QWizardPage {
 public:
  // `ready` enables Next or Finish (none: always); `leave` runs when the page is left forward
  // and keeps it shown when it answers false (none: always left).
  explicit GatedWizardPage(std::function<bool()> ready = nullptr, std::function<bool()> leave = nullptr)
      : ready_(std::move(ready)), leave_(std::move(leave)) {}
  bool isComplete() const override { return !ready_ || ready_(); }
  bool validatePage() override { return !leave_ || leave_(); }
  // What `ready` answers may have changed.
  void changed() { Q_EMIT completeChanged(); }

 private:
  std::function<bool()> ready_, leave_;
};

}  // namespace desk
