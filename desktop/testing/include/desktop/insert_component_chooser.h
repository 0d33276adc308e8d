// Insert > Component from a test: the chooser's entry of a component that brings its own wizard
// picked, and Next pressed.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QString>

#include "desktop/component_dialogs.h"

namespace desk::testing {

// Picks `display` in the chooser and goes on to the component's wizard; false (the chooser
// cancelled) when it is not offered.
inline bool choose_wizard_component(InsertComponentDialog& chooser, const QString& display) {
  const auto found = chooser.list()->findItems(display, Qt::MatchExactly);
  if (found.isEmpty()) {
    chooser.reject();
    return false;
  }
  chooser.list()->setCurrentItem(found.front());
  EXPECT_EQ(chooser.finish_button()->text().remove(QLatin1Char('&')), "Next >");
  chooser.finish_button()->click();
  return true;
}

}  // namespace desk::testing
