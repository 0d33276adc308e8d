#include <gtest/gtest.h>

#include "draw/graphics_context.h"
#include "draw_testing/recording_context.h"

TEST(GraphicsContext, Placeholder) { RecordingContext gc; EXPECT_EQ(gc.dGetCurrentFont(), -1); }
