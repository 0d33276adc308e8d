// The document palette made from the worksheet's pictures by the octree colour quantiser, and
// the choice between it and a picture's own palette.
#pragma once

class docDocument;

// Forgets any generated palette, then makes one from the colours of every picture region (a
// warning when there is none); the document is then marked changed.
void generate_document_palette(docDocument& doc);
// Between the document palette and the current picture's own.
void toggle_default_palette(docDocument& doc);
