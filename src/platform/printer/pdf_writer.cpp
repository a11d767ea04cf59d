#include "platform/printer/pdf_writer.h"

#include <hpdf.h>

#include <string>

#include "platform/cp437.h"

namespace platform {

const char* const kPdfFontFolder = "/usr/share/fonts/truetype/dejavu";

namespace {

// A4 in points, and the 8 × 11 inches of a printed sheet scaled into it
// alike in both directions, with 8 mm at the sides.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.890;
constexpr double kSideMargin = 8 * 72 / 25.4;
constexpr double kScale =
    (kPageWidth - 2 * kSideMargin) / (kEscpLineWidth * 72.0 / kEscpUnitsPerInch);
constexpr double kLinePitch = kScale * 72.0 / kEscpLinesPerInch;
constexpr double kTopMargin = (kPageHeight - kEscpLinesPerPage * kLinePitch) / 2;
static_assert(kTopMargin >= kSideMargin, "66 lines fit the height");

// DejaVu Sans Mono, in its units per em: the font's height from descender
// to ascender is made the line pitch, so that the box-drawing glyphs, which
// reach a little beyond both, join from line to line.
constexpr double kUnitsPerEm = 2048;
constexpr double kAscender = 1901;
constexpr double kDescender = 483;
constexpr double kAdvance = 1233;
constexpr double kFontSize = kLinePitch * kUnitsPerEm / (kAscender + kDescender);
constexpr double kBaselineRise = kFontSize * kDescender / kUnitsPerEm;
constexpr double kUnderlineDrop = kFontSize * 0.15;
constexpr double kUnderlineThickness = kFontSize * 0.06;

constexpr const char* kFaces[4] = {"DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                   "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"};

struct PdfState {
    HPDF_Doc doc = nullptr;
    HPDF_Font faces[4]{};  // loaded on first use, so that unused faces stay out
    bool fontMissing = false;
};

// Errors are read from the results; the handler only keeps libharu from
// printing them.
void IgnoreError(HPDF_STATUS, HPDF_STATUS, void*) {}

HPDF_Font Face(PdfState& s, std::uint8_t style) {
    int index = (style & kEscpBold ? 1 : 0) + (style & kEscpItalic ? 2 : 0);
    if (s.faces[index] == nullptr) {
        std::string path = std::string(kPdfFontFolder) + "/" + kFaces[index];
        const char* name = HPDF_LoadTTFontFromFile(s.doc, path.c_str(), HPDF_TRUE);
        if (name == nullptr) {
            s.fontMissing = true;
            return nullptr;
        }
        s.faces[index] = HPDF_GetFont(s.doc, name, "UTF-8");
    }
    return s.faces[index];
}

double CellLeft(int x) { return kSideMargin + x * kScale * 72.0 / kEscpUnitsPerInch; }
double CellWidth(int width) { return width * kScale * 72.0 / kEscpUnitsPerInch; }
double Baseline(int line) {
    return kPageHeight - kTopMargin - (line + 1) * kLinePitch + kBaselineRise;
}

// Characters printed one after the other in one style and width are one
// text run.
bool Continues(const EscpGlyph& run, const EscpGlyph& last, const EscpGlyph& next) {
    return next.line == run.line && next.style == run.style && next.width == run.width &&
           next.x == last.x + last.width;
}

void DrawText(PdfState& s, HPDF_Page page, const EscpPage& sheet) {
    const auto& glyphs = sheet.glyphs;
    HPDF_Page_BeginText(page);
    HPDF_Font font = nullptr;
    int width = 0;
    for (std::size_t i = 0; i < glyphs.size();) {
        const EscpGlyph& run = glyphs[i];
        std::string text;
        std::size_t j = i;
        do {
            AppendUtf8(text, kCp437Glyphs[glyphs[j].byte]);
            ++j;
        } while (j < glyphs.size() && Continues(run, glyphs[j - 1], glyphs[j]));
        HPDF_Font face = Face(s, run.style);
        if (face == nullptr) break;
        if (face != font) HPDF_Page_SetFontAndSize(page, font = face, kFontSize);
        // The cell width of the pitch, whatever the font's own advance is.
        if (run.width != width) {
            width = run.width;
            HPDF_Page_SetHorizontalScalling(
                page, 100 * CellWidth(width) / (kFontSize * kAdvance / kUnitsPerEm));
        }
        HPDF_Page_TextOut(page, CellLeft(run.x), Baseline(run.line), text.c_str());
        i = j;
    }
    HPDF_Page_EndText(page);
}

void DrawUnderlines(HPDF_Page page, const EscpPage& sheet) {
    bool any = false;
    for (const EscpGlyph& g : sheet.glyphs) {
        if (!(g.style & kEscpUnderline)) continue;
        HPDF_Page_Rectangle(page, CellLeft(g.x), Baseline(g.line) - kUnderlineDrop,
                            CellWidth(g.width), kUnderlineThickness);
        any = true;
    }
    if (any) HPDF_Page_Fill(page);
}

PdfResult Render(PdfState& s, const std::vector<EscpPage>& pages, std::string& pdf) {
    HPDF_SetCompressionMode(s.doc, HPDF_COMP_ALL);
    HPDF_UseUTFEncodings(s.doc);
    HPDF_SetInfoAttr(s.doc, HPDF_INFO_CREATOR, "FINORAK");
    const std::vector<EscpPage> blank(1);
    for (const EscpPage& sheet : pages.empty() ? blank : pages) {
        HPDF_Page page = HPDF_AddPage(s.doc);
        HPDF_Page_SetWidth(page, kPageWidth);
        HPDF_Page_SetHeight(page, kPageHeight);
        if (sheet.glyphs.empty()) continue;
        DrawText(s, page, sheet);
        if (s.fontMissing) return PdfResult::FontMissing;
        DrawUnderlines(page, sheet);
    }
    if (HPDF_SaveToStream(s.doc) != HPDF_OK || HPDF_GetError(s.doc) != HPDF_OK)
        return PdfResult::Failed;
    pdf.resize(HPDF_GetStreamSize(s.doc));
    HPDF_UINT32 size = static_cast<HPDF_UINT32>(pdf.size());
    HPDF_STATUS status =
        HPDF_ReadFromStream(s.doc, reinterpret_cast<HPDF_BYTE*>(pdf.data()), &size);
    bool whole = (status == HPDF_OK || status == HPDF_STREAM_EOF) && size == pdf.size();
    return whole ? PdfResult::Done : PdfResult::Failed;
}

}  // namespace

PdfResult RenderPdf(const std::vector<EscpPage>& pages, std::string& pdf) {
    pdf.clear();
    PdfState state;
    state.doc = HPDF_New(IgnoreError, nullptr);
    if (state.doc == nullptr) return PdfResult::Failed;
    PdfResult result = Render(state, pages, pdf);
    HPDF_Free(state.doc);
    if (result != PdfResult::Done) pdf.clear();
    return result;
}

}  // namespace platform
