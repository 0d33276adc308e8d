#include "qtdraw/qt_context.h"

#include <gtest/gtest.h>

TEST(QtContext, Smoke) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(10, 10));
  ASSERT_TRUE(gc);
}
