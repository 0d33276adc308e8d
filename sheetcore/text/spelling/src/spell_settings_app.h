// The adapter's settings as the application object answers them.
#pragma once

#include "sheettext/spell_adapter.h"

SpellSettings app_spell_settings();
