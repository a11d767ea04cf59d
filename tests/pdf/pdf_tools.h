// Running the converter and the poppler tools on PDF files in tests.
#pragma once

#include <string>
#include <vector>

#include "platform/printer/escp_page.h"

namespace pdftest {

// The PDF of the bytes, as the printer would have printed them, stored as path.
void WritePdf(const std::string& bytes, const std::string& path);
// The text of the PDF laid out in the columns of 12 cpi from the paper's
// left edge: the side margin of the page is 4 columns.
std::string LayoutText(const std::string& path);
int PageCount(const std::string& path);

// A gray image of page 1 (0 black .. 255 white), from pdftoppm.
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    bool Dark(int x, int y) const { return pixels[y * width + x] < 128; }
};
Image Render(const std::string& path, int dpi);

}  // namespace pdftest
