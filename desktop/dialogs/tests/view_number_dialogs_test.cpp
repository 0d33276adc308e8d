// The go-to-page, series-order, digits and line-count dialogs under the offscreen platform: the values
// offered, refused input keeping the dialog open, OK and Cancel, and what is remembered between
// runs.
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/goto_page_dialog.h"
#include "desktop/line_count_dialog.h"
#include "desktop/modal_runner.h"
#include "desktop/series_digits_dialogs.h"
#include "desktop/test_app.h"
#include "sheetdialogs/view_dialogs.h"

namespace desk {
namespace {

void press(QDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->button(which), nullptr);
  box->button(which)->click();
}

class ViewNumberDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    test_app();
    viewdlg::reset_view_dialog_memory();
  }
  void TearDown() override { viewdlg::reset_view_dialog_memory(); }
};

TEST_F(ViewNumberDialogs, GotoPageRefusesPagesOutsideTheWorksheet) {
  bool seen = false;
  ScopedModalAnswerer scope([&](QDialog& d) {
    auto& go = static_cast<CGotoPageDlg&>(d);
    seen = true;
    EXPECT_TRUE(go.radios[2]->isChecked());
    EXPECT_EQ(go.page->text(), "1") << "the first run offers page 1";
    EXPECT_EQ(go.page_count->text(), "5");
    EXPECT_EQ(go.current_page->text(), "2");
    for (const char* refused : {"0", "6", "two"}) {
      go.page->setText(refused);
      press(go, QDialogButtonBox::Ok);
      EXPECT_TRUE(go.isVisible()) << refused;
      EXPECT_TRUE(go.message->text().contains("5")) << "the range is named";
      EXPECT_EQ(go.page->text(), "1") << "the remembered page is offered again";
    }
    go.page->setText("4");
    press(go, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(run_goto_page_dialog(nullptr, 5, 2), 4);
  EXPECT_TRUE(seen);
}

TEST_F(ViewNumberDialogs, GotoTheLastPageFollowsAGrowingWorksheet) {
  {
    ScopedModalAnswerer scope([&](QDialog& d) {
      auto& go = static_cast<CGotoPageDlg&>(d);
      go.radios[1]->click();
      EXPECT_EQ(go.page->text(), "5");
      EXPECT_FALSE(go.page->isEnabled());
      go.radios[0]->click();
      EXPECT_EQ(go.page->text(), "1");
      go.radios[1]->click();
      press(go, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(run_goto_page_dialog(nullptr, 5, 1), 5);
  }
  QString offered;
  ScopedModalAnswerer scope([&](QDialog& d) {
    offered = static_cast<CGotoPageDlg&>(d).page->text();
    press(d, QDialogButtonBox::Ok);
  });
  EXPECT_EQ(run_goto_page_dialog(nullptr, 7, 1), 7) << "the last page of the grown worksheet";
  EXPECT_EQ(offered, "7");
  EXPECT_EQ(run_goto_page_dialog(nullptr, 7, 7), 0) << "already on the page last gone to";
}

TEST_F(ViewNumberDialogs, GotoPageCancelledChangesNothing) {
  ScopedModalAnswerer scope([&](QDialog& d) {
    static_cast<CGotoPageDlg&>(d).page->setText("3");
    press(d, QDialogButtonBox::Cancel);
  });
  EXPECT_EQ(run_goto_page_dialog(nullptr, 5, 1), 0);
}

// Each number dialog: the starting value, refused entries, the accepted text, and Cancel keeping
// the last accepted value for the next run.
TEST_F(ViewNumberDialogs, SeriesAndDigitsTakeValidNumbersOnly) {
  struct Case {
    const char* name;
    std::optional<std::string> (*run)(QWidget*);
    const char* start;
    std::vector<const char*> refused;
    const char* accepted;
    const char* text;
  };
  const Case cases[] = {
      {"series", run_taylor_order_dialog, "6", {"0", "-3", "x"}, "9", "Order := 9"},
      {"digits", run_evalf_digits_dialog, "20", {"0", "4001", ""}, "4000", "Digits:=4000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      ScopedModalAnswerer scope([&](QDialog& d) {
        auto& dlg = static_cast<CNumberDlg&>(d);
        EXPECT_EQ(dlg.number->text(), c.start);
        for (const char* refused : c.refused) {
          dlg.number->setText(refused);
          press(dlg, QDialogButtonBox::Ok);
          EXPECT_TRUE(dlg.isVisible()) << refused;
          EXPECT_FALSE(dlg.message->text().isEmpty());
          EXPECT_EQ(dlg.number->text(), c.start) << "the previous value is shown again";
        }
        dlg.number->setText(c.accepted);
        press(dlg, QDialogButtonBox::Ok);
      });
      EXPECT_EQ(c.run(nullptr), std::optional<std::string>(c.text));
    }
    QString offered;
    ScopedModalAnswerer scope([&](QDialog& d) {
      auto& dlg = static_cast<CNumberDlg&>(d);
      offered = dlg.number->text();
      dlg.number->setText("1");
      press(dlg, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(c.run(nullptr), std::nullopt);
    EXPECT_EQ(offered, c.accepted) << "the last accepted value is offered";
    EXPECT_EQ(c.run(nullptr), std::nullopt);
    EXPECT_EQ(offered, c.accepted) << "Cancel keeps it";
  }
}

TEST_F(ViewNumberDialogs, TheEntryHasTheFocusAndTabLeadsOn) {
  CNumberDlg d(viewdlg::NumberDialog::evalf_digits);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_TRUE(QTest::qWaitFor([&] { return d.number->hasFocus(); }));
  EXPECT_EQ(d.number->selectedText(), "20");
  QTest::keyClick(d.number, Qt::Key_Tab);
  EXPECT_FALSE(d.number->hasFocus());
  press(d, QDialogButtonBox::Cancel);
}

// The count goes from 1 to the worksheet's maximum, never above 32767.
TEST_F(ViewNumberDialogs, LineCountsStayWithinTheirMaximum) {
  const struct {
    bool insert;
    int maximum;
    int refused;
    int accepted;
  } cases[] = {{true, 12, 13, 12}, {false, 100000, 32768, 32767}, {true, 5, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.maximum);
    ScopedModalAnswerer scope([&](QDialog& d) {
      auto& dlg = static_cast<CLineCountDlg&>(d);
      EXPECT_EQ(dlg.lines->value(), 1);
      dlg.lines->setValue(c.refused);
      press(dlg, QDialogButtonBox::Ok);
      EXPECT_TRUE(dlg.isVisible());
      EXPECT_FALSE(dlg.message->text().isEmpty());
      dlg.lines->setValue(c.accepted);
      press(dlg, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(run_line_count_dialog(nullptr, c.insert, c.maximum), c.accepted);
  }
  ScopedModalAnswerer cancel([&](QDialog& d) { press(d, QDialogButtonBox::Cancel); });
  EXPECT_EQ(run_line_count_dialog(nullptr, true, 10), 0);
}

}  // namespace
}  // namespace desk
