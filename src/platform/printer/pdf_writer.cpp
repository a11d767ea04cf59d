#include "platform/printer/pdf_writer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "platform/cp437.h"

namespace platform {

const char* const kPdfFontFolder = "/usr/share/fonts/truetype/dejavu";

namespace {

// cairo and FreeType are loaded when the first document begins, not at
// every start: with all they pull in (X11, fontconfig, PNG, ...) they would
// add milliseconds to each start of every program, most of which never
// make a PDF.
#define FINORAK_FREETYPE_FUNCTIONS(F) F(FT_Done_Face) F(FT_Init_FreeType) F(FT_New_Face)
#define FINORAK_CAIRO_FUNCTIONS(F)           \
    F(cairo_create)                          \
    F(cairo_destroy)                         \
    F(cairo_fill)                            \
    F(cairo_font_face_destroy)               \
    F(cairo_font_face_status)                \
    F(cairo_font_options_create)             \
    F(cairo_font_options_destroy)            \
    F(cairo_font_options_set_hint_metrics)   \
    F(cairo_font_options_set_hint_style)     \
    F(cairo_ft_font_face_create_for_ft_face) \
    F(cairo_matrix_init_scale)               \
    F(cairo_move_to)                         \
    F(cairo_pdf_surface_create_for_stream)   \
    F(cairo_pdf_surface_set_metadata)        \
    F(cairo_rectangle)                       \
    F(cairo_set_font_face)                   \
    F(cairo_set_font_matrix)                 \
    F(cairo_set_font_options)                \
    F(cairo_show_page)                       \
    F(cairo_show_text)                       \
    F(cairo_status)                          \
    F(cairo_surface_destroy)                 \
    F(cairo_surface_finish)                  \
    F(cairo_surface_status)

struct PdfLibrary {
#define FINORAK_DECLARE(name) decltype(&::name) name = nullptr;
    FINORAK_FREETYPE_FUNCTIONS(FINORAK_DECLARE)
    FINORAK_CAIRO_FUNCTIONS(FINORAK_DECLARE)
#undef FINORAK_DECLARE
};
PdfLibrary lib;

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// Whether both libraries and all their functions are there; tried once a run.
bool LibraryLoaded() {
    static const bool loaded = [] {
        void* library = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return false;
        bool found = true;
#define FINORAK_FIND(name) found = Find(library, #name, lib.name) && found;
        FINORAK_FREETYPE_FUNCTIONS(FINORAK_FIND)
        library = dlopen("libcairo.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return false;
        FINORAK_CAIRO_FUNCTIONS(FINORAK_FIND)
#undef FINORAK_FIND
        return found;
    }();
    return loaded;
}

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
    if (loaded.library == nullptr && lib.FT_Init_FreeType(&loaded.library) != 0) {
        loaded.library = nullptr;
        return nullptr;
    }
    std::string path = std::string(kPdfFontFolder) + "/" + kFaces[index];
    FT_Face face = nullptr;
    if (lib.FT_New_Face(loaded.library, path.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cairoFace = lib.cairo_ft_font_face_create_for_ft_face(face, 0);
    if (lib.cairo_font_face_status(cairoFace) != CAIRO_STATUS_SUCCESS) {
        lib.cairo_font_face_destroy(cairoFace);
        lib.FT_Done_Face(face);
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
    bool good = lib.cairo_status(canvas.cr) == CAIRO_STATUS_SUCCESS &&
                lib.cairo_surface_status(canvas.surface) == CAIRO_STATUS_SUCCESS;
    return good ? PdfResult::Done : PdfResult::Failed;
}

void Close(PdfDocument& document) {
    PdfCanvas* canvas = document.canvas;
    if (canvas == nullptr) return;
    lib.cairo_destroy(canvas->cr);
    lib.cairo_surface_finish(canvas->surface);
    lib.cairo_surface_destroy(canvas->surface);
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
    lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "FINORAK");
    if (!info.title.empty())
        lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    if (!info.author.empty())
        lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_AUTHOR, info.author.c_str());
    if (info.created != 0)
        lib.cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE,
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
        lib.cairo_set_font_face(cr, face);
        // The cell width of the pitch, whatever the font's own advance is.
        cairo_matrix_t size;
        lib.cairo_matrix_init_scale(&size, CellWidth(run.width) * kUnitsPerEm / kAdvance,
                                    kFontSize);
        lib.cairo_set_font_matrix(cr, &size);
        lib.cairo_move_to(cr, CellLeft(run.x), Baseline(run.line));
        lib.cairo_show_text(cr, text.c_str());
        i = j;
    }
    return true;
}

void DrawUnderlines(cairo_t* cr, const EscpPage& sheet) {
    bool any = false;
    for (const EscpGlyph& g : sheet.glyphs) {
        if (!(g.style & kEscpUnderline)) continue;
        lib.cairo_rectangle(cr, CellLeft(g.x),
                            Baseline(g.line) + kUnderlineDrop - kUnderlineThickness,
                            CellWidth(g.width), kUnderlineThickness);
        any = true;
    }
    if (any) lib.cairo_fill(cr);
}

}  // namespace

PdfResult PdfBegin(PdfDocument& document, const PdfInfo& info, PdfSink sink, void* context) {
    PdfDrop(document);
    if (!LibraryLoaded()) return PdfResult::Failed;
    auto* canvas = new PdfCanvas;
    canvas->sink = sink;
    canvas->context = context;
    canvas->surface =
        lib.cairo_pdf_surface_create_for_stream(Write, canvas, kPageWidth, kPageHeight);
    canvas->cr = lib.cairo_create(canvas->surface);
    document.canvas = canvas;
    PdfResult result = Status(*canvas);
    if (result != PdfResult::Done) {
        PdfDrop(document);
        return result;
    }
    Describe(canvas->surface, info);
    // Outlines as the font has them: no hinting, no advances rounded.
    cairo_font_options_t* options = lib.cairo_font_options_create();
    lib.cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    lib.cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    lib.cairo_set_font_options(canvas->cr, options);
    lib.cairo_font_options_destroy(options);
    return Status(*canvas);
}

PdfResult PdfAddPage(PdfDocument& document, const EscpPage& sheet) {
    if (document.canvas == nullptr) return PdfResult::Failed;
    cairo_t* cr = document.canvas->cr;
    if (!DrawText(cr, sheet)) return PdfResult::FontMissing;
    DrawUnderlines(cr, sheet);
    lib.cairo_show_page(cr);
    ++document.pages;
    return Status(*document.canvas);
}

PdfResult PdfEnd(PdfDocument& document) {
    if (document.canvas == nullptr) return PdfResult::Failed;
    lib.cairo_surface_finish(document.canvas->surface);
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
