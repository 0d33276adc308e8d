#include "sheetcore/area_bar.h"

AreaBar::AreaBar() : shadow_(std::make_unique<docDocument>(false, nullptr)) {}

AreaBar::~AreaBar() = default;
