/*
 * Loads and saves the club's front-office files: the budget record, and for the money ledger,
 * advance sales, gate sales and signing bonuses a pair of files, one for last month and one for
 * this month. Every file lies beside the league's team file and is named by swapping its
 * extension. Loading a pair tries both files and reports every failure joined into one message. A
 * roll stages this month's contents as last month's file and an empty current file, commits them
 * together, then reloads both so memory matches the disk. The LastMonth accessors reload their
 * pair on each call.
 */
#include "league/front_office_data.h"

#include <vector>

#include "framework/game_path.h"
#include "framework/log.h"
#include "league/league_file_set.h"
#include "league/league_tables.h"
#include "league/record_file.h"
#include "league/staged_file_set.h"

namespace hm {

namespace {

// This month's and last month's file of one kind.
struct MonthFiles {
  std::string_view last;
  std::string_view current;
};
// In each pair the first extension is last month's file and the second this month's.
constexpr MonthFiles kMoneyLedgerFiles{"LMO", "TMO"};
constexpr MonthFiles kAdvanceSalesFiles{"LAD", "TAD"};
constexpr MonthFiles kGateSalesFiles{"LGA", "TGA"};
constexpr MonthFiles kSigningBonusFiles{"LBO", "TBO"};

// Collects the failures of an operation that goes on past the first.
class Failures {
 public:
  void Add(const std::string& message) {
    // Messages are joined with "; " so one error string carries every failed file.
    if (!text_.empty()) text_ += "; ";
    text_ += message;
  }
  bool Report(std::string* error) const {
    if (text_.empty()) return true;
    if (error) *error = text_;
    return false;
  }

 private:
  std::string text_;
};

// Reads one file of the set, of at most `max_size` bytes.
bool ReadSetFile(std::string_view extension, size_t max_size, std::vector<uint8_t>& bytes,
                 std::string& path, std::string* error) {
  // The path is handed back even when the read fails, so a caller can name the file whose contents
  // it refuses.
  path = LeagueSetFilePath(extension, error);
  return !path.empty() && ReadFileUpTo(path, max_size, bytes, error);
}

bool WriteSetFile(std::string_view extension, std::span<const uint8_t> bytes, std::string* error) {
  std::string path = LeagueSetFilePath(extension, error);
  return !path.empty() && WriteWholeFile(path, bytes, error);
}

// A file whose contents were refused: its path in front of the reason.
bool Refused(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = ResolveGamePath(path).string() + ": " + why;
  return false;
}

template <int Room>
bool LoadList(std::string_view extension, AmountList<Room>& list, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string path;
  std::string why;
  // Each amount is four bytes, so a list of Room amounts caps the file at Room * 4 bytes; Parse
  // then judges the contents.
  if (!ReadSetFile(extension, Room * sizeof(int32_t), bytes, path, error)) return false;
  if (!list.Parse(bytes, &why)) return Refused(error, path, why);
  return true;
}

template <int Room>
bool LoadListPair(const MonthFiles& files, AmountList<Room>& last, AmountList<Room>& current,
                  std::string* error) {
  Failures failures;
  std::string why;
  // The current file is tried even when last month's fails, so one bad file does not keep the
  // other out of memory.
  if (!LoadList(files.last, last, &why)) failures.Add(why);
  if (!LoadList(files.current, current, &why)) failures.Add(why);
  return failures.Report(error);
}

template <int Room>
bool SaveRolledListPair(const MonthFiles& files, const AmountList<Room>& current,
                        std::string* error) {
  // The current list's bytes become last month's file and an empty encoded list becomes the new
  // current file; both are staged before the single Commit.
  StagedFileSet staged;
  return StageLeagueSetFile(staged, files.last, current.FileBytes(), error) &&
         StageLeagueSetFile(staged, files.current, EncodeAmountList({}), error) &&
         staged.Commit(error);
}

template <int Room>
bool RollListPair(const MonthFiles& files, AmountList<Room>& last, AmountList<Room>& current,
                  std::string* error) {
  if (!SaveRolledListPair(files, current, error)) return false;
  // Clearing only after the save succeeded keeps memory intact when the roll fails; the reload
  // then fills last month's list from the file just written.
  current.Clear();
  return LoadListPair(files, last, current, error);
}

bool LoadLedger(std::string_view extension, int32_t& opening_balance, int32_t& shared_revenue,
                LedgerEntryList& entries, std::string* error) {
  std::vector<uint8_t> bytes;
  std::string path;
  std::string why;
  if (!ReadSetFile(extension, kMaxLedgerFileSize, bytes, path, error)) return false;
  if (!DecodeMoneyLedger(bytes, opening_balance, shared_revenue, entries, &why)) {
    return Refused(error, path, why);
  }
  return true;
}

// Last month's amount i of a list just read again; 0 past its end.
template <int Room>
int32_t AmountAt(const AmountList<Room>& list, int i, bool loaded, const char* what,
                 const std::string& why) {
  if (!loaded) {
    // A failed load is logged rather than returned, and the amount reads as 0.
    LogWarning(std::string(what) + ": " + why);
    return 0;
  }
  // Any index outside 0 to count - 1 gives 0; with 3 amounts, i = 3 gives 0.
  return i >= 0 && i < list.count() ? list[i] : 0;
}

}  // namespace

std::string LeagueSetFilePath(std::string_view extension, std::string* error) {
  std::string tms = g_league.block.Path(LeaguePath::kTms);
  // Every set file is named after the team file, so with no league loaded there is no path, and
  // callers treat the empty string as failure.
  if (tms.empty()) {
    if (error) *error = "no league is loaded: the team file path is not set";
    return {};
  }
  return ReplaceFileExtension(tms, extension);
}

bool StageLeagueSetFile(StagedFileSet& staged, std::string_view extension,
                        std::span<const uint8_t> bytes, std::string* error) {
  std::string path = LeagueSetFilePath(extension, error);
  // Staging takes the resolved game path, while the direct reads and writes above pass the league
  // path as it stands.
  return !path.empty() && staged.Stage(ResolveGamePath(path), bytes, error);
}

bool FrontOfficeData::LoadBudget(std::string* error) {
  return ReadLeagueSetRecord(kBudgetFile, budget, error);
}

bool FrontOfficeData::SaveBudget(std::string* error) {
  return WriteLeagueSetRecord(kBudgetFile, budget, error);
}

bool FrontOfficeData::ChangeBudget(const std::function<void(BudgetRecord&)>& change,
                                   std::string* error) {
  // The budget is read again so the change applies to the file's contents rather than a stale
  // copy; the pre-change record is kept to put memory back if the save fails.
  if (!LoadBudget(error)) return false;
  BudgetRecord fresh = budget;
  change(budget);
  if (SaveBudget(error)) return true;
  budget = fresh;
  return false;
}

bool FrontOfficeData::LoadMonthLedgers(std::string* error) {
  Failures failures;
  std::string why;
  if (!LoadLedger(kMoneyLedgerFiles.last, last_month_opening_balance, last_month_shared_revenue,
                  last_month_entries, &why)) {
    failures.Add(why);
  }
  if (!LoadLedger(kMoneyLedgerFiles.current, this_month_opening_balance, this_month_shared_revenue,
                  this_month_entries, &why)) {
    failures.Add(why);
  }
  return failures.Report(error);
}

bool FrontOfficeData::LoadAdvanceSales(std::string* error) {
  return LoadListPair(kAdvanceSalesFiles, last_month_advance_sales, this_month_advance_sales, error);
}

bool FrontOfficeData::LoadGateSales(std::string* error) {
  return LoadListPair(kGateSalesFiles, last_month_gate_sales, this_month_gate_sales, error);
}

bool FrontOfficeData::LoadSigningBonuses(std::string* error) {
  return LoadListPair(kSigningBonusFiles, last_month_signing_bonuses, this_month_signing_bonuses,
                      error);
}

bool FrontOfficeData::SaveMonthLedger(std::string* error) {
  return WriteSetFile(kMoneyLedgerFiles.current,
                      EncodeMoneyLedger(this_month_opening_balance, this_month_shared_revenue,
                                        this_month_entries),
                      error);
}

bool FrontOfficeData::SaveAdvanceSales(std::string* error) {
  return WriteSetFile(kAdvanceSalesFiles.current, this_month_advance_sales.FileBytes(), error);
}

bool FrontOfficeData::SaveGateSales(std::string* error) {
  return WriteSetFile(kGateSalesFiles.current, this_month_gate_sales.FileBytes(), error);
}

bool FrontOfficeData::SaveSigningBonuses(std::string* error) {
  return WriteSetFile(kSigningBonusFiles.current, this_month_signing_bonuses.FileBytes(), error);
}

bool FrontOfficeData::SaveRolledMonthLedger(std::string* error) {
  StagedFileSet staged;
  // This month's ledger becomes last month's file. The new current file opens with the in-memory
  // budget's cash, so the budget should be loaded first, and it carries this month's shared
  // revenue forward with no entries. Both files are staged before one Commit.
  return StageLeagueSetFile(staged, kMoneyLedgerFiles.last,
                            EncodeMoneyLedger(this_month_opening_balance,
                                              this_month_shared_revenue, this_month_entries),
                            error) &&
         StageLeagueSetFile(staged, kMoneyLedgerFiles.current,
                            EncodeMoneyLedger(budget.cash, this_month_shared_revenue, {}), error) &&
         staged.Commit(error);
}

bool FrontOfficeData::RollMonthLedger(std::string* error) {
  if (!SaveRolledMonthLedger(error)) return false;
  // Reloading afterwards also sets this month's opening balance from the file just written.
  this_month_entries.Clear();
  return LoadMonthLedgers(error);
}

bool FrontOfficeData::RollAdvanceSales(std::string* error) {
  return RollListPair(kAdvanceSalesFiles, last_month_advance_sales, this_month_advance_sales, error);
}

bool FrontOfficeData::RollGateSales(std::string* error) {
  return RollListPair(kGateSalesFiles, last_month_gate_sales, this_month_gate_sales, error);
}

bool FrontOfficeData::RollSigningBonuses(std::string* error) {
  return RollListPair(kSigningBonusFiles, last_month_signing_bonuses, this_month_signing_bonuses,
                      error);
}

bool FrontOfficeData::SaveRolledAdvanceSales(std::string* error) {
  return SaveRolledListPair(kAdvanceSalesFiles, this_month_advance_sales, error);
}

bool FrontOfficeData::SaveRolledGateSales(std::string* error) {
  return SaveRolledListPair(kGateSalesFiles, this_month_gate_sales, error);
}

bool FrontOfficeData::SaveRolledSigningBonuses(std::string* error) {
  return SaveRolledListPair(kSigningBonusFiles, this_month_signing_bonuses, error);
}

bool FrontOfficeData::ResetYearlyBudgetCounter(std::string* error) {
  // Only the season tickets sold counter is zeroed, through ChangeBudget's read, change and save.
  return ChangeBudget([](BudgetRecord& b) { b.season_tickets_sold = 0; }, error);
}

int32_t FrontOfficeData::LastMonthGateSale(int i) {
  std::string why;
  // Each call reloads both gate files, which replaces this month's in-memory list as well; a
  // failure of either file makes the amount 0.
  bool loaded = LoadGateSales(&why);
  return AmountAt(last_month_gate_sales, i, loaded, "last month's gate sales", why);
}

int32_t FrontOfficeData::LastMonthAdvanceSale(int i) {
  std::string why;
  bool loaded = LoadAdvanceSales(&why);
  return AmountAt(last_month_advance_sales, i, loaded, "last month's advance sales", why);
}

int32_t FrontOfficeData::LastMonthSigningBonus(int i) {
  std::string why;
  bool loaded = LoadSigningBonuses(&why);
  return AmountAt(last_month_signing_bonuses, i, loaded, "last month's signing bonuses", why);
}

// Only last month's ledger is read; this month's values stay as they are.
bool FrontOfficeData::LoadLastMonthLedger(std::string* error) {
  return LoadLedger(kMoneyLedgerFiles.last, last_month_opening_balance, last_month_shared_revenue,
                    last_month_entries, error);
}

bool FrontOfficeData::LoadLastMonthAmounts(std::string* error) {
  Failures failures;
  std::string why;
  // Only the three last-month lists are read, and each is tried even after another fails.
  if (!LoadList(kAdvanceSalesFiles.last, last_month_advance_sales, &why)) failures.Add(why);
  if (!LoadList(kGateSalesFiles.last, last_month_gate_sales, &why)) failures.Add(why);
  if (!LoadList(kSigningBonusFiles.last, last_month_signing_bonuses, &why)) failures.Add(why);
  return failures.Report(error);
}

}  // namespace hm
