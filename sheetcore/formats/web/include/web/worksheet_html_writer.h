// The page writer of a worksheet export: the page writer whose text formats, style rules and
// setting attributes come from the property and format writers, so that a page saved with
// the worksheet data carries its "tsd:" texts.
#pragma once

#include <memory>
#include <string>

#include "htmlexport/html_writer.h"
#include "web/html_format_writer.h"

class WorksheetHtmlWriter final : public HTMLWriter {
 public:
  // Worksheet-data mode unless the options make a plain page.
  WorksheetHtmlWriter(HTMLFileStream& out, docDocument* doc, const htmlExportOptions& options,
                      bool no_alignment, int page_width);

  HtmlFormatWriter& formats() { return formats_; }

  int write_escaped(const char* text, size_t length) override;
  void write_document_attributes(docDocument* doc) override;
  void write_region_attributes(docRegion* region) override;
  void write_style_rule(const std::string& class_name, const std::string& color,
                        const std::string& face, int size, int bold, int italic, int underline,
                        int strike, int script, int left, int first, int right,
                        int alignment) override;
  void begin_paragraph(const std::string& style_name, int left, int right, int spec,
                       int spec_by, int alignment, int bullet, TextStyle* style) override;
  int format_differs(const HtmlTextFormat& f) const override;
  void begin_format(const HtmlTextFormat& f) override;
  void end_format(const HtmlTextFormat& f) override;

 private:
  class StreamOutput : public HtmlOutput {
   public:
    explicit StreamOutput(HTMLFileStream& s) : stream_(s) {}
    void write_direct(std::string_view text) override { stream_.write_direct(text); }
    void make_room(size_t length) override { stream_.make_room(length); }

   private:
    HTMLFileStream& stream_;
  };
  // The character format both writers keep, taken from the page writer's.
  void take_page_format() const;

  StreamOutput output_;
  mutable HtmlFormatWriter formats_;
};
