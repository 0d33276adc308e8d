// CImgViewWizard: the image viewer's insertion wizard. It shows its one page through the view
// the program sets, hands back the viewer's class on Finish, and gives the new viewer the page's
// settings once the container has made and sited it.
#pragma once

#include "controlbase/wizard.h"
#include "imageviewer/picture_wizard_steps.h"

class CImgViewWizard final : public CLWWizard {
 public:
  const imageviewer::PictureWizardChoices& choices() const { return choices_; }

 protected:
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  bool OnPostInitObject(ILWObject* object) override;

 private:
  imageviewer::PictureWizardChoices choices_;
};

HRESULT create_imageview_wizard(IUnknown* outer, REFIID riid, void** object);

// The page's enabling for `choices` in the running program (the property sheet's page follows it).
imageviewer::PictureWizardEnabling picture_page_enabling(const imageviewer::PictureWizardChoices& choices);
