// The character-property defaults of a worksheet, from its default text style.
#pragma once

#include "display/text_properties.h"

class docDocument;

// Style 2's properties as ids of the document's window-system services; without the services
// every property stays 0.
ChrPropDefault default_chrprops(docDocument* doc);
