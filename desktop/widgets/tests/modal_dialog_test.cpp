// A dialog over a model run modally: it is made over the model and the parent given, and the
// answer is whether it was accepted.
#include "desktop/modal_dialog.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>
#include <functional>

#include "widget_test_app.h"

namespace {

struct Choice {
  bool accept = false;
  QWidget* seen_parent = nullptr;
};

// Closes itself as soon as it runs, accepted or not as its model says.
class ChoiceDialog : public QDialog {
 public:
  ChoiceDialog(Choice& choice, QWidget* parent) : QDialog(parent) {
    choice.seen_parent = parentWidget();
    QTimer::singleShot(0, this, [this, &choice] { choice.accept ? accept() : reject(); });
  }
};

TEST(ModalOver, RunsTheDialogOverTheModelAndParentAndAnswersAccepted) {
  desk::testing::widget_test_app();
  QWidget window;
  const std::function<bool(Choice&)> run = desk::modal_over<ChoiceDialog>(&window);
  for (const bool accept : {true, false}) {
    Choice choice{accept};
    EXPECT_EQ(run(choice), accept);
    EXPECT_EQ(choice.seen_parent, &window);
  }
}

}  // namespace
