// The image viewer's input and output page in the component property sheet, over a page of
// named fields as the sheet builds it: the model lists and three-port boxes follow the page's
// enabling as the boxes change.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "desktop/picture_page_rule.h"
#include "desktop/test_app.h"
#include "imageviewer/picture_wizard_page.h"

namespace {

// The page's own enabling, as the module's entry gives it, inside or outside the data-flow program.
template <bool InDataflow>
void picture_page_test_enabling(const imageviewer::PictureWizardChoices* choices,
                                imageviewer::PictureWizardEnabling* enabling) {
  imageviewer::PictureWizardPage page(InDataflow);
  page.set_choices(*choices);
  *enabling = page.enabling();
}

class PicturePageRule : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    sheet = std::make_unique<QWidget>();
    page = new QWidget(sheet.get());
    auto* layout = new QVBoxLayout(page);
    for (const char* name : {"PixelOutput", "CoordinatesOutput", "NoInputs", "ThreePixelOutputs", "ThreeInputs"}) {
      auto* box = new QCheckBox(QString::fromLatin1(name), page);
      box->setObjectName(QString::fromLatin1(name));
      layout->addWidget(box);
    }
    for (const char* name : {"InputModel", "OutputModel"}) {
      auto* combo = new QComboBox(page);
      combo->addItems({"Greyscale", "RGB", "HSV", "HLS"});
      combo->setObjectName(QString::fromLatin1(name));
      layout->addWidget(combo);
    }
  }
  QCheckBox* box(const char* name) { return page->findChild<QCheckBox*>(name); }
  QComboBox* combo(const char* name) { return page->findChild<QComboBox*>(name); }

  std::unique_ptr<QWidget> sheet;
  QWidget* page = nullptr;
};

TEST_F(PicturePageRule, InAWorksheetTheModelsFollowTheirBoxesAndTheThreePortBoxesAreHidden) {
  sheet->show();
  desk::apply_picture_page_rule(sheet.get(), &picture_page_test_enabling<false>);
  EXPECT_TRUE(combo("InputModel")->isEnabled());
  EXPECT_FALSE(combo("OutputModel")->isEnabled());
  EXPECT_FALSE(box("ThreeInputs")->isVisible());
  EXPECT_FALSE(box("ThreePixelOutputs")->isVisible());
  box("NoInputs")->click();
  EXPECT_FALSE(combo("InputModel")->isEnabled());
  box("PixelOutput")->click();
  EXPECT_TRUE(combo("OutputModel")->isEnabled());
  box("NoInputs")->click();
  EXPECT_TRUE(combo("InputModel")->isEnabled());
  // A model chosen leaves the enabling as it was.
  combo("OutputModel")->setCurrentIndex(2);
  EXPECT_TRUE(combo("OutputModel")->isEnabled());
  EXPECT_FALSE(box("ThreePixelOutputs")->isVisible());
}

TEST_F(PicturePageRule, InTheDataflowProgramTheThreePortBoxesShowAndFollowTheirSide) {
  box("NoInputs")->setChecked(true);
  sheet->show();
  desk::apply_picture_page_rule(sheet.get(), &picture_page_test_enabling<true>);
  ASSERT_TRUE(box("ThreeInputs")->isVisible());
  ASSERT_TRUE(box("ThreePixelOutputs")->isVisible());
  EXPECT_FALSE(box("ThreeInputs")->isEnabled());
  EXPECT_FALSE(box("ThreePixelOutputs")->isEnabled());
  box("NoInputs")->click();
  box("PixelOutput")->click();
  EXPECT_TRUE(box("ThreeInputs")->isEnabled());
  EXPECT_TRUE(box("ThreePixelOutputs")->isEnabled());
}

TEST_F(PicturePageRule, PagesWithoutTheViewersFieldsAreLeftAlone) {
  delete combo("InputModel");
  box("NoInputs")->setChecked(true);
  desk::apply_picture_page_rule(sheet.get(), &picture_page_test_enabling<false>);
  EXPECT_FALSE(box("ThreeInputs")->isHidden());
  EXPECT_TRUE(combo("OutputModel")->isEnabled());
  desk::apply_picture_page_rule(sheet.get(), nullptr);
  desk::apply_picture_page_rule(nullptr, &picture_page_test_enabling<false>);
}

}  // namespace
