// The spreadsheet component's wizard model and the hooks through which the window layer hands
// it its wizard and save dialog, as the window layer reaches them (a program that includes this
// links `lwexcel`).
#pragma once

#include "spreadsheet/excel_ctrl.h"
#include "spreadsheet/excel_wizard.h"
