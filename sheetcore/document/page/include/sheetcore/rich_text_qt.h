// Qt's forms of a header or footer run's format, for the rich-edit control that lays parts out
// and for windows that show them (Qt: include only where Qt is used already).
#pragma once

#include <QFont>
#include <QTextCharFormat>

#include "sheetcore/rich_text.h"

// The run's font: face, size in points, weight, slant, underline and strike-out.
QFont rich_text_font(const RichCharFormat& format);
// Its character format: that font in the run's colour.
QTextCharFormat rich_text_char_format(const RichCharFormat& format);
