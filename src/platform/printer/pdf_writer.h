// Printed sheets as A4 PDF pages: every character as text in DejaVu Sans
// Mono, so that the PDF can be searched and copied. The document is written
// page by page into a sink, so that a long job needs no more memory than a
// page.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "platform/printer/escp_page.h"

namespace platform {

enum class PdfResult {
    Done,
    FontMissing,  // a face of DejaVu Sans Mono is not installed
    Failed,       // the PDF library gave up (memory)
    SinkFailed,   // the sink took the bytes no more
};

// The fonts the pages are drawn with, for messages.
extern const char* const kPdfFontFolder;
// An A4 page has room for 70 lines at six lines per inch (11.7 inches).
constexpr int kPdfLinesPerPage = 70;
// The pages of one PDF file at most: 100,000, beyond any printout of a
// year, few enough for every viewer. A longer job goes on in another file.
int PdfMostPages();

// What the document says of itself, in UTF-8; empty texts are left out.
struct PdfInfo {
    std::string title;
    std::string author;
    std::time_t created = 0;
};

// Takes the next bytes of the PDF; false when they could not be taken.
using PdfSink = bool (*)(void* context, std::string_view bytes);

struct PdfCanvas;  // the PDF library's document, known to the writer alone

struct PdfDocument {
    PdfCanvas* canvas = nullptr;  // while a document is open
    int pages = 0;                // pages added so far
};

// Opens a document whose bytes go to sink(context, …).
PdfResult PdfBegin(PdfDocument& document, const PdfInfo& info, PdfSink sink, void* context);
// Adds the sheet as the next page.
PdfResult PdfAddPage(PdfDocument& document, const EscpPage& sheet);
// Writes the rest of the document and closes it, whatever the result.
PdfResult PdfEnd(PdfDocument& document);
// Closes the document without caring for the bytes still written.
void PdfDrop(PdfDocument& document);

// ---- test seam ----
// The most pages of a file; 0 sets the normal 100,000.
void SetPdfMostPages(int pages);

}  // namespace platform
