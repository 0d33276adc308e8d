// The one table that receives the auto-scroll ticks (the last one pressed).
#pragma once

class CGridCtrl;

CGridCtrl*& grid_auto_scroll_slot();
