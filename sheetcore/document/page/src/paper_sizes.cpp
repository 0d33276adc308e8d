// Paper codes of the device mode as Qt page sizes (Qt only in this file).
#include <QPageSize>
#include <QSize>

#include "sheetcore/printer_settings.h"

namespace {

struct PaperEntry {
  int code;
  QPageSize::PageSizeId id;
};

constexpr PaperEntry kPapers[] = {
    {1, QPageSize::Letter},     {2, QPageSize::Letter},   {3, QPageSize::Tabloid},
    {4, QPageSize::Ledger},     {5, QPageSize::Legal},    {6, QPageSize::Statement},
    {7, QPageSize::Executive},  {8, QPageSize::A3},       {9, QPageSize::A4},
    {10, QPageSize::A4},        {11, QPageSize::A5},      {12, QPageSize::JisB4},
    {13, QPageSize::JisB5},     {14, QPageSize::Folio},   {15, QPageSize::Quarto},
    {19, QPageSize::Envelope9}, {20, QPageSize::Envelope10}, {27, QPageSize::EnvelopeDL},
    {28, QPageSize::EnvelopeC5}, {34, QPageSize::EnvelopeB5}, {37, QPageSize::EnvelopeMonarch},
};

}  // namespace

PaperPoints paper_points(int paper_code) {
  QPageSize::PageSizeId id = QPageSize::Letter;
  for (const PaperEntry& e : kPapers)
    if (e.code == paper_code) id = e.id;
  const QSize points = QPageSize(id).sizePoints();
  return {points.width(), points.height()};
}
