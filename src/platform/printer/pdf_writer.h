// Printed sheets as A4 PDF pages: every character as text in DejaVu Sans
// Mono, so that the PDF can be searched and copied.
#pragma once

#include <string>
#include <vector>

#include "platform/printer/escp_page.h"

namespace platform {

enum class PdfResult {
    Done,
    FontMissing,  // a face of DejaVu Sans Mono is not installed
    Failed,       // the PDF library gave up (memory)
};

// The fonts the pages are drawn with, for messages.
extern const char* const kPdfFontFolder;

// The PDF of the sheets, one A4 page each (one blank page if there are none).
PdfResult RenderPdf(const std::vector<EscpPage>& pages, std::string& pdf);

}  // namespace platform
