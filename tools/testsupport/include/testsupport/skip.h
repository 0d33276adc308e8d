// The one kind of skip the test programs accept: the machine lacks what the test needs. The test
// main fails a program in which a test skipped for any other reason (a feature that does not
// work yet has a failing expectation instead).
//   if (!has_comma_locale()) TS_SKIP_WITHOUT("a locale with a decimal comma");
#pragma once

#include <gtest/gtest.h>

#define TS_SKIP_WITHOUT(feature) GTEST_SKIP() << "machine lacks: " << (feature)
