#include "platform/printer/pdf_writer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

const char* const kPdfFontFolder = "/usr/share/fonts/truetype/dejavu";

namespace {

constexpr int kNormalMostPages = 100000;
int mostPages = kNormalMostPages;

// A4 in points, and the 8 inches of a printed line scaled into its width
// with 8 mm at the sides; the lines are scaled alike, and 70 of them leave
// about 7 mm above and below.
constexpr double kPageWidth = 595.276;
constexpr double kPageHeight = 841.890;
constexpr double kSideMargin = 8 * 72 / 25.4;
constexpr double kScale =
    (kPageWidth - 2 * kSideMargin) / (kEscpLineWidth * 72.0 / kEscpUnitsPerInch);
constexpr double kLinePitch = kScale * 72.0 / kEscpLinesPerInch;
constexpr double kTopMargin = (kPageHeight - kPdfLinesPerPage * kLinePitch) / 2;
static_assert(kTopMargin >= 7 * 72 / 25.4, "70 lines fit the height");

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

// The faces are loaded once for the whole run, when first used; a face not
// found is looked for again by the next document.
struct LoadedFaces {
    FT_Library library = nullptr;
    cairo_font_face_t* face[4]{};
};
LoadedFaces loaded;

cairo_font_face_t* Face(std::uint8_t style) {
    int index = (style & kEscpBold ? 1 : 0) + (style & kEscpItalic ? 2 : 0);
    if (loaded.face[index] != nullptr) return loaded.face[index];
    if (loaded.library == nullptr && FT_Init_FreeType(&loaded.library) != 0) {
        loaded.library = nullptr;
        return nullptr;
    }
    std::string path = std::string(kPdfFontFolder) + "/" + kFaces[index];
    FT_Face face = nullptr;
    if (FT_New_Face(loaded.library, path.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    if (cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    return loaded.face[index] = cairoFace;
}

}  // namespace

struct PdfCanvas {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PdfSink sink = nullptr;
    void* context = nullptr;
    bool sinkFailed = false;
    bool dropped = false;  // the bytes still written go nowhere
};

namespace {

cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length) {
    auto* canvas = static_cast<PdfCanvas*>(closure);
    if (canvas->dropped) return CAIRO_STATUS_SUCCESS;
    if (!canvas->sinkFailed &&
        canvas->sink(canvas->context, {reinterpret_cast<const char*>(data), length}))
        return CAIRO_STATUS_SUCCESS;
    canvas->sinkFailed = true;
    return CAIRO_STATUS_WRITE_ERROR;
}

PdfResult Status(const PdfCanvas& canvas) {
    if (canvas.sinkFailed) return PdfResult::SinkFailed;
    bool good = cairo_status(canvas.cr) == CAIRO_STATUS_SUCCESS &&
                cairo_surface_status(canvas.surface) == CAIRO_STATUS_SUCCESS;
    return good ? PdfResult::Done : PdfResult::Failed;
}

void Close(PdfDocument& document) {
    PdfCanvas* canvas = document.canvas;
    if (canvas == nullptr) return;
    cairo_destroy(canvas->cr);
    cairo_surface_finish(canvas->surface);
    cairo_surface_destroy(canvas->surface);
    delete canvas;
    document = {};
}

// The creation time as the PDF library takes it: ISO 8601 with the zone.
std::string IsoTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    int minutes = static_cast<int>(local.tm_gmtoff / 60);
    int east = minutes < 0 ? -minutes : minutes;
    char zone[8];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", minutes < 0 ? '-' : '+', east / 60 % 100,
                  east % 60);
    return std::string(text) + zone;
}

void Describe(cairo_surface_t* surface, const PdfInfo& info) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "FINORAK");
    if (!info.title.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    if (!info.author.empty())
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
    if (info.created != 0)
        cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
                                       IsoTime(info.created).c_str());
}

double CellLeft(int x) { return kSideMargin + x * kScale * 72.0 / kEscpUnitsPerInch; }
double CellWidth(int width) { return width * kScale * 72.0 / kEscpUnitsPerInch; }
// From the top of the page, as the PDF library counts.
double Baseline(int line) { return kTopMargin + (line + 1) * kLinePitch - kBaselineRise; }

// Characters printed one after the other in one style and width are one
// text run.
bool Continues(const EscpGlyph& run, const EscpGlyph& last, const EscpGlyph& next) {
    return next.line == run.line && next.style == run.style && next.width == run.width &&
           next.x == last.x + last.width;
}

bool DrawText(cairo_t* cr, const EscpPage& sheet) {
    const auto& glyphs = sheet.glyphs;
    for (std::size_t i = 0; i < glyphs.size();) {
        const EscpGlyph& run = glyphs[i];
        std::string text;
        std::size_t j = i;
        do {
            AppendUtf8(text, kCp437Glyphs[glyphs[j].byte]);
            ++j;
        } while (j < glyphs.size() && Continues(run, glyphs[j - 1], glyphs[j]));
        cairo_font_face_t* face = Face(run.style);
        if (face == nullptr) return false;
        cairo_set_font_face(cr, face);
        // The cell width of the pitch, whatever the font's own advance is.
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, CellWidth(run.width) * kUnitsPerEm / kAdvance, kFontSize);
        cairo_set_font_matrix(cr, &size);
        cairo_move_to(cr, CellLeft(run.x), Baseline(run.line));
        cairo_show_text(cr, text.c_str());
        i = j;
    }
    return true;
}

void DrawUnderlines(cairo_t* cr, const EscpPage& sheet) {
    bool any = false;
    for (const EscpGlyph& g : sheet.glyphs) {
        if (!(g.style & kEscpUnderline)) continue;
        cairo_rectangle(cr, CellLeft(g.x), Baseline(g.line) + kUnderlineDrop - kUnderlineThickness,
                        CellWidth(g.width), kUnderlineThickness);
        any = true;
    }
    if (any) cairo_fill(cr);
}

}  // namespace

PdfResult PdfBegin(PdfDocument& document, const PdfInfo& info, PdfSink sink, void* context) {
    PdfDrop(document);
    auto* canvas = new PdfCanvas;
    canvas->sink = sink;
    canvas->context = context;
    canvas->surface = cairo_pdf_surface_create_for_stream(Write, canvas, kPageWidth, kPageHeight);
    canvas->cr = cairo_create(canvas->surface);
    document.canvas = canvas;
    PdfResult result = Status(*canvas);
    if (result != PdfResult::Done) {
        PdfDrop(document);
        return result;
    }
    Describe(canvas->surface, info);
    // Outlines as the font has them: no hinting, no advances rounded.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(canvas->cr, options);
    cairo_font_options_destroy(options);
    return Status(*canvas);
}

PdfResult PdfAddPage(PdfDocument& document, const EscpPage& sheet) {
    if (document.canvas == nullptr) return PdfResult::Failed;
    cairo_t* cr = document.canvas->cr;
    if (!DrawText(cr, sheet)) return PdfResult::FontMissing;
    DrawUnderlines(cr, sheet);
    cairo_show_page(cr);
    ++document.pages;
    return Status(*document.canvas);
}

PdfResult PdfEnd(PdfDocument& document) {
    if (document.canvas == nullptr) return PdfResult::Failed;
    cairo_surface_finish(document.canvas->surface);
    PdfResult result = Status(*document.canvas);
    Close(document);
    return result;
}

int PdfMostPages() { return mostPages; }

void SetPdfMostPages(int pages) { mostPages = pages > 0 ? pages : kNormalMostPages; }

void PdfDrop(PdfDocument& document) {
    if (document.canvas != nullptr) document.canvas->dropped = true;
    Close(document);
}

}  // namespace platform
