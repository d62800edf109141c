#include "host/printer.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace host {

namespace {

namespace fs = std::filesystem;

// A letter sheet in PDF points, and device units to points.
constexpr double kSheetWidthPt = 612.0;
constexpr double kSheetHeightPt = 792.0;
constexpr double kPointsPerUnit = 72.0 / print::kUnitsPerInch;
// A printer's device origin is the corner of its printable area, a quarter
// inch in from the sheet's edge.
constexpr double kMarginUnits = 75.0;
// The reports step lines 50 to 100 units apart: a face 40 units high
// (about 10 points) keeps the closest lines apart.
constexpr double kFaceUnits = 40.0;
constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The face is read from its file with FreeType rather than looked up through
// the font configuration, whose caches are never given back. The library
// lives as long as the program; cairo frees each face with its font.
cairo_font_face_t* LoadFace(std::string* error) {
  static FT_Library library = nullptr;
  if (library == nullptr && FT_Init_FreeType(&library) != 0) library = nullptr;
  FT_Face face = nullptr;
  if (library == nullptr || FT_New_Face(library, kFaceFile, 0, &face) != 0) {
    if (error != nullptr) *error = std::string("cannot load the printer's face ") + kFaceFile;
    return nullptr;
  }
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  static const cairo_user_data_key_t kFaceKey{};
  if (cairo_font_face_set_user_data(font, &kFaceKey, face, [](void* f) { FT_Done_Face(FT_Face(f)); }) !=
      CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(font);
    FT_Done_Face(face);
    if (error != nullptr) *error = "cannot use the printer's face";
    return nullptr;
  }
  return font;
}

// The game's texts are bytes, Latin-1 where they are not ASCII; cairo wants
// UTF-8 and refuses the whole drawing over one bad sequence.
std::string ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) {
      out += '?';
    } else if (c < 0x80) {
      out += char(c);
    } else {
      out += char(0xc0 | (c >> 6));
      out += char(0x80 | (c & 0x3f));
    }
  }
  return out;
}

std::string CairoError(cairo_status_t status) { return cairo_status_to_string(status); }

}  // namespace

bool WritePdf(const PrintDocument& document, const std::string& path, std::string* error) {
  cairo_font_face_t* font = LoadFace(error);
  if (font == nullptr) return false;
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), kSheetWidthPt, kSheetHeightPt);
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, ToUtf8(document.name).c_str());
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, kFaceUnits);
    cairo_font_extents_t extents;
    cairo_font_extents(cr, &extents);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PrintedPage& page : document.pages) {
      for (const PrintedText& line : page.lines) {
        // A line's y is the top of its text.
        cairo_move_to(cr, kMarginUnits + line.x, kMarginUnits + line.y + extents.ascent);
        cairo_show_text(cr, ToUtf8(line.text).c_str());
      }
      cairo_show_page(cr);
    }
    status = cairo_status(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  }
  cairo_surface_destroy(surface);
  cairo_font_face_destroy(font);
  if (status != CAIRO_STATUS_SUCCESS) {
    if (error != nullptr) *error = "cannot write " + path + ": " + CairoError(status);
    std::error_code ec;
    fs::remove(path, ec);
    return false;
  }
  return true;
}

std::string PrintFileName(const std::string& document_name, int number) {
  std::string stem;
  bool gap = false;
  for (unsigned char c : document_name) {
    if (std::isalnum(c) != 0 && c < 0x80) {
      if (gap && !stem.empty()) stem += '-';
      gap = false;
      stem += char(std::tolower(c));
    } else {
      gap = true;
    }
  }
  if (stem.empty()) stem = "print";
  return stem + "-" + std::to_string(number) + ".pdf";
}

Printer::Printer(std::unique_ptr<PrintSpooler> spooler, bool record)
    : spooler_(std::move(spooler)), record_(record) {}
Printer::~Printer() = default;

void Printer::SetSpooler(std::unique_ptr<PrintSpooler> spooler) { spooler_ = std::move(spooler); }

PrintOutcome Printer::Print(const PrintDocument& document, const std::string& prints_folder) {
  if (record_) printed_.push_back(document);
  PrintOutcome outcome;
  const std::string destination = spooler_ != nullptr ? spooler_->DefaultDestination() : std::string();
  if (!destination.empty()) {
    // The queue copies the file when the job is submitted.
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "hollowmark-print-XXXXXX").string();
    const int fd = ec ? -1 : mkstemp(pattern.data());
    if (fd < 0) {
      outcome.error = "cannot make a temporary file for the printer";
      return outcome;
    }
    close(fd);
    if (WritePdf(document, pattern, &outcome.error) &&
        spooler_->Submit(destination, pattern, document.name, &outcome.error)) {
      outcome.kind = PrintOutcome::kPrinted;
      outcome.destination = destination;
    }
    fs::remove(pattern, ec);
    return outcome;
  }
  std::error_code ec;
  const fs::path folder(prints_folder);
  fs::create_directories(folder, ec);
  if (ec) {
    outcome.error = "cannot make " + prints_folder + ": " + ec.message();
    return outcome;
  }
  int number = 1;
  while (fs::exists(folder / PrintFileName(document.name, number), ec)) ++number;
  const fs::path target = folder / PrintFileName(document.name, number);
  // Written aside and renamed, so a failed print leaves no half file under
  // a print's name.
  const fs::path temporary = folder / ("." + target.filename().string() + ".tmp");
  if (!WritePdf(document, temporary.string(), &outcome.error)) return outcome;
  fs::rename(temporary, target, ec);
  if (ec) {
    outcome.error = "cannot write " + target.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return outcome;
  }
  outcome.kind = PrintOutcome::kSaved;
  outcome.path = target.string();
  return outcome;
}

}  // namespace host
