// The Text Styles window under the offscreen platform: the document's styles listed, Delete
// refused for Normal, New through the definition window answered as a user would.
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "desktop/modal_runner.h"
#include "desktop/test_app.h"
#include "desktop/text_style_dialogs.h"
#include "sheetcore/document.h"
#include "sheetcore/text_state.h"

namespace desk {
namespace text_style_dialogs_test {

class TextStyleDialogs : public ::testing::Test {
 protected:
  void SetUp() override { test_app(); }
};

TEST_F(TextStyleDialogs, NewStyleThroughTheDefinitionWindowJoinsTheList) {
  auto doc = std::make_unique<docDocument>(false);
  CStyleSheetsDialog dialog(doc.get());
  ASSERT_EQ(dialog.list->count(), 1);
  EXPECT_EQ(dialog.list->item(0)->text(), "Normal");
  dialog.list->setCurrentRow(0);
  EXPECT_TRUE(dialog.modify->isEnabled());
  EXPECT_FALSE(dialog.remove->isEnabled()) << "Normal is never deleted";
  EXPECT_FALSE(dialog.apply->isEnabled()) << "no text region is current";

  bool shown = false;
  ScopedModalAnswerer answer([&](QDialog& d) {
    auto* define = qobject_cast<CStyleDefineDialog*>(&d);
    ASSERT_NE(define, nullptr);
    shown = true;
    EXPECT_FALSE(define->ok->isEnabled()) << "no name yet";
    QTest::keyClicks(define->name, "Heading");
    EXPECT_TRUE(define->ok->isEnabled());
    define->ok->click();
  });
  dialog.create->click();
  EXPECT_TRUE(shown);
  ASSERT_EQ(dialog.list->count(), 2);
  EXPECT_EQ(dialog.list->item(1)->text(), "Heading");
  EXPECT_NE(doc->text_state().GetStyle("Heading", nullptr), nullptr);
  dialog.list->setCurrentRow(1);
  EXPECT_TRUE(dialog.remove->isEnabled());
}

}  // namespace text_style_dialogs_test
}  // namespace desk
