#include "imageview_wizard.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "imageview_control.h"
#include "imageview_identity.h"
#include "imageviewer/picture_wizard_page.h"
#include "lwfc/service_table.h"

namespace {

// No window reaches the wizard here: the data-flow program is told by the running program's name.
bool picture_wizard_in_dataflow_program() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  return !ec && imageviewer::names_dataflow_program(program.filename().string());
}

}  // namespace

imageviewer::PictureWizardEnabling picture_page_enabling(const imageviewer::PictureWizardChoices& choices) {
  imageviewer::PictureWizardPage page(picture_wizard_in_dataflow_program());
  page.set_choices(choices);
  return page.enabling();
}

unsigned CImgViewWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto windows = lwfc::find_service_table<imageviewer::PictureWizardWindows>(wizard_services());
  imageviewer::PictureWizardPage page(picture_wizard_in_dataflow_program());
  if (!windows || !windows->table().show_page || !windows->table().show_page(page)) return 2;
  choices_ = page.choices();
  *clsid = kImageviewClass.clsid;
  return 1;
}

bool CImgViewWizard::OnPostInitObject(ILWObject* object) {
  auto* viewer = dynamic_cast<CImageviewCtrl*>(object);
  if (viewer == nullptr) return false;
  imageviewer::PictureWizardPage page;
  page.set_choices(choices_);
  viewer->ApplySettings(page.settings());
  return true;
}

HRESULT create_imageview_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<CImgViewWizard>(outer, riid, object);
}
