#include "desktop/control_help_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "desktop/help_pages.h"
#include "platform/com_object.h"
#include "sheetcore/site_services.h"
#include "sheetmath/control_site_services.h"

namespace desk {
namespace {

class ControlHelp final : public ts::ComObject<ControlHelp, IControlHelp> {
 public:
  explicit ControlHelp(QWidget* owner) : owner_(owner) {}

  HRESULT ShowHelpTopic(const char* topic) override {
    if (topic == nullptr) return E_POINTER;
    // The help has no page per component topic: the components' page describes them all.
    if (show_help_page(topic) || show_help_page("components.html")) return S_OK;
    QWidget* parent = owner_ ? owner_.data() : QApplication::activeWindow();
    QMessageBox::information(parent, QObject::tr("Help"), QObject::tr("The help pages are not installed."));
    return E_FAIL;
  }

 private:
  QPointer<QWidget> owner_;
};

}  // namespace

void install_control_help(SiteServices& site, QWidget* owner) {
  const ts::ComPtr<IControlHelp> help(new ControlHelp(owner));
  site.offer(IControlHelp::iid, help.Get());
}

}  // namespace desk
