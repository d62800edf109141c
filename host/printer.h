// Printing: a document is pages of text lines placed at device coordinates
// (300 units to the inch on a letter sheet, y growing down the page, each
// line's top at its y). The printer draws a document into a PDF and hands it
// to the machine's default print queue; on a machine without one the PDF is
// kept in the game's prints folder instead.
//
// Both backends print through the same Printer; they differ in the spooler
// behind it: the real one asks CUPS, the headless one has none unless a test
// gives it one, so no test ever reaches a real printer.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace host {

namespace print {
inline constexpr int kUnitsPerInch = 300;
inline constexpr int kPageWidth = 2550;   // 8.5 in
inline constexpr int kPageHeight = 3300;  // 11 in
}  // namespace print

struct PrintedText {
  int x = 0;
  int y = 0;
  std::string text;
  bool operator==(const PrintedText&) const = default;
};

struct PrintedPage {
  std::vector<PrintedText> lines;
};

struct PrintDocument {
  std::string name;  // the job's name, and the stem of a kept PDF's name
  std::vector<PrintedPage> pages;
};

// Draws the document into a PDF at `path`, one sheet per page. False with
// the reason when the file cannot be written.
bool WritePdf(const PrintDocument& document, const std::string& path, std::string* error);

// The file name a kept print gets: the document's name in lower case, every
// run of other characters than letters and digits a single '-' (so no name
// can leave the prints folder), then "-<n>.pdf".
std::string PrintFileName(const std::string& document_name, int number);

// The machine's print queue.
class PrintSpooler {
 public:
  virtual ~PrintSpooler() = default;
  // The default destination's name; empty when the machine has none.
  virtual std::string DefaultDestination() = 0;
  // Queues the file on the destination as a job of that title. False with
  // the reason when the queue refuses it.
  virtual bool Submit(const std::string& destination, const std::string& file, const std::string& title,
                      std::string* error) = 0;
};

// The CUPS queue of the machine.
std::unique_ptr<PrintSpooler> CreateCupsSpooler();

// What became of a print.
struct PrintOutcome {
  enum Kind { kPrinted, kSaved, kFailed };
  Kind kind = kFailed;
  std::string destination;  // kPrinted: the printer it went to
  std::string path;         // kSaved: the PDF kept
  std::string error;        // kFailed: why
};

class Printer {
 public:
  // Without a spooler every document is kept as a PDF. With `record`, the
  // documents printed are kept in memory too (the headless host's, for
  // tests to read).
  explicit Printer(std::unique_ptr<PrintSpooler> spooler = nullptr, bool record = false);
  ~Printer();

  void SetSpooler(std::unique_ptr<PrintSpooler> spooler);

  // Prints the document: to the default destination when there is one
  // (through a temporary PDF, removed afterwards), else into
  // `prints_folder` (made when missing) under the first free number, so
  // older prints stay. A recording printer records every document,
  // whatever the outcome.
  PrintOutcome Print(const PrintDocument& document, const std::string& prints_folder);

  // The documents printed so far, oldest first (none unless recording).
  const std::vector<PrintDocument>& Printed() const { return printed_; }

 private:
  std::unique_ptr<PrintSpooler> spooler_;
  bool record_ = false;
  std::vector<PrintDocument> printed_;
};

}  // namespace host
