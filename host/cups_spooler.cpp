// The machine's CUPS queue behind the printer's spooler.
#include <cups/cups.h>

#include "host/printer.h"

namespace host {

namespace {

class CupsSpooler : public PrintSpooler {
 public:
  // Reads the CUPS destination list and picks its default. The name is copied out before the list
  // is freed, and is empty when there is no default.
  std::string DefaultDestination() override {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests(&dests);
    const cups_dest_t* dest = cupsGetDest(nullptr, nullptr, count, dests);
    std::string name = dest != nullptr && dest->name != nullptr ? dest->name : "";
    cupsFreeDests(count, dests);
    return name;
  }

  bool Submit(const std::string& destination, const std::string& file, const std::string& title,
              std::string* error) override {
    // cupsPrintFile returns a positive job id on success; on 0, CUPS's last error text goes into
    // *error when requested.
    if (cupsPrintFile(destination.c_str(), file.c_str(), title.c_str(), 0, nullptr) > 0) return true;
    if (error != nullptr) *error = destination + " refused the job: " + cupsLastErrorString();
    return false;
  }
};

}  // namespace

std::unique_ptr<PrintSpooler> CreateCupsSpooler() { return std::make_unique<CupsSpooler>(); }

}  // namespace host
