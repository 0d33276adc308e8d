// Paste and Paste Special on the plot: the clipboard's data, read through the window, becomes an
// annotation at the place the plot's menu was asked for.
#include "plot3d/annotations.h"
#include "plot3d/plot_paste.h"
#include "plot3d_control.h"

namespace plot3d {

bool Plot3DControl::paste_allowed() {
  auto board = site_interface<IPlot3DClipboard>();
  AnnotationData data;
  return board && board->GetClipboardData(&data) == S_OK && plot_paste_enabled(data);
}

void Plot3DControl::paste_clipboard() {
  auto board = site_interface<IPlot3DClipboard>();
  AnnotationData data;
  if (!board || board->GetClipboardData(&data) != S_OK) return;
  Drop(&data, paste_x_, paste_y_);
}

void Plot3DControl::paste_special() {
  auto board = site_interface<IPlot3DClipboard>();
  AnnotationData data;
  if (!board || board->GetClipboardData(&data) != S_OK) return;
  PasteSpecialChoice choice;
  if (board->ChoosePasteSpecial(&data, &choice) != S_OK) return;
  switch (choice.kind) {
    case kPasteLink: {
      // The data as it is now: the dialog may have run a while.
      AnnotationData fresh;
      if (board->GetClipboardData(&fresh) == S_OK) Drop(&fresh, paste_x_, paste_y_);
      break;
    }
    case kPasteNormal: paste_clipboard(); break;
    case kPastePicture: {
      const uint16_t format = choice.format == kMetafileFormatName                                  ? kMetafileFormat
                              : choice.format == kBitmapFormatName || choice.format == kDibFormatName ? kBitmapFormat
                                                                                                      : 0;
      if (format != 0 && plot_.annotations.drop_picture(data, format, paste_x_, paste_y_)) SetModifiedFlag();
      break;
    }
    default: break;
  }
  NotifyChanged(LWCHANGE_REDRAW);
}

}  // namespace plot3d
