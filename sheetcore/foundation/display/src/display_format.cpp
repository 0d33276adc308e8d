#include "display/display_format.h"

#include "display/font_styles.h"

DisplayFormat::DisplayFormat() : font_mapper(&default_font_mapper()) {}
