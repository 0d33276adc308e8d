// The ruler over a worksheet: in a text region the paragraph at the selection (its indents and
// tabs, the region's width as the page), elsewhere the page's text width and the worksheet's
// tab stops with their guide flags.
#pragma once

class RulerModel;
class docDocument;

void ruler_from_document(RulerModel& ruler, docDocument& doc);
// Writes the ruler's format back where ruler_from_document read it.
void ruler_to_document(const RulerModel& ruler, docDocument& doc);
