// The statistics components' wizard page and the table through which the window layer hands
// them its dialogs, as the window layer reaches them (a program that includes this links
// `statslink`).
#pragma once

#include "statslink/statistics_dialogs.h"
