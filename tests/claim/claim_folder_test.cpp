// The claim folder: the PDF, the spreadsheet and a copy of every
// attachment of the reported entries, byte for byte (SHA-256 compared),
// named for an insurer's portal; written whole or not at all, into a
// folder that does not exist or is empty.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "claim_test_support.h"
#include "console/sha256.h"
#include "claim/claim_data.h"
#include "claim/claim_folder.h"

namespace {

using namespace report_test;
using namespace claim_test;
namespace fs = std::filesystem;

// The folders whose files of the suite a claim folder may not hit: the
// data directory, where the harness keeps the catalog.
std::vector<std::string> Suite(const KardoHarness& h) { return {h.dir.path().string()}; }

// The date is fixed, so the file sizes measured in one folder can serve as limits for the next one
// written from the same data, as the full-disk test needs.
claim::ReportOptions Options() { return {claim::Paper::kA4, {2026, 12, 21, 9, 30, 0}}; }

claim::ClaimData Read(KardoHarness& h, const claim::ReportPart& part = {}) {
  return claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"), part);
}

// Read as binary and hashed whole, so one changed byte shows. A file that cannot be opened hashes
// as no bytes, which differs from the attachments here, none of them empty.
std::string Sha(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return console::Sha256Hex(bytes.str());
}

// Six attachments on four entries, three of them on entry 2, with an extension in capitals and a
// name with a blank and no extension. kettle.png is PNG's signature followed by plain words, so
// its copy cannot depend on the picture being readable.
void Household(KardoHarness& h) {
  std::vector<Item> items = Twelve();
  // Index 1 is entry 2. A slash cannot stand in a file name, so the copies are expected to say
  // TV-VCR COMBO.
  items[1].description = "TV/VCR COMBO";
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), items);
  Attach(h, 1, "sofa.jpg", Photo(400, 300));
  Attach(h, 2, "front.JPG", Photo(300, 200));
  Attach(h, 2, "receipt.pdf", Receipt("R", 2));
  Attach(h, 2, "serial plate", "no extension");
  Attach(h, 7, "manual.txt", "the microwave's manual");
  Attach(h, 12, "kettle.png", std::string("\x89PNG\r\n\x1A\n", 8) + "a kettle");
}

TEST(ClaimFolder, HoldsTheReportTheSpreadsheetAndEveryAttachmentByteForByte) {
  KardoHarness h;
  Household(h);
  const std::string dir = (h.dir / "FOR-INSURER").string();
  console::PosixOutputFiles outputs;
  const claim::FolderOutcome outcome = claim::WriteClaimFolder(Read(h), Options(), outputs, dir, Suite(h));
  EXPECT_EQ(outcome.copies, 6u);
  // Entry 4 of the twelve is not a saved entry, which leaves 11 rows.
  EXPECT_EQ(outcome.rows, 11u);
  EXPECT_GT(outcome.pages, 2);
  // A copy is named by entry number, description and place among that entry's attachments, with
  // the extension spelled as it was: receipt.pdf, second on entry 2, becomes 2-TV-VCR COMBO-2.pdf.
  const std::vector<std::pair<std::string, std::string>> copies = {
      {"1-SOFA-1.jpg", "KARDO.ATT/1/sofa.jpg"},
      {"2-TV-VCR COMBO-1.JPG", "KARDO.ATT/2/front.JPG"},
      {"2-TV-VCR COMBO-2.pdf", "KARDO.ATT/2/receipt.pdf"},
      {"2-TV-VCR COMBO-3", "KARDO.ATT/2/serial plate"},
      {"7-MICROWAVE-1.txt", "KARDO.ATT/7/manual.txt"},
      {"12-KETTLE-1.png", "KARDO.ATT/12/kettle.png"},
  };
  std::vector<std::string> expected = {claim::kFolderReportName, claim::kFolderSpreadsheetName};
  for (const auto& [copy, original] : copies) {
    expected.push_back(copy);
    EXPECT_EQ(Sha(fs::path(dir) / copy), Sha(h.dir / original)) << copy;
  }
  // Sorted as text to match the listing, so 12-KETTLE comes before 2-TV. The lists must be equal,
  // so an extra file fails the test as a missing one does.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(FilesIn(dir), expected);
  if (HaveTool("pdfinfo")) {
    EXPECT_EQ(PdfPages(dir + "/" + claim::kFolderReportName), outcome.pages);
  }
  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "a household's valuables are its owner's only";
  EXPECT_EQ(FilesIn(h.dir.path()), (std::vector<std::string>{"FOR-INSURER", "KARDO.ATT", "KARDO.DA2", "KARDO.DA3",
                                                              "KARDO.DAT", "KARDO.INV"}))
      << "no temporary folder is left beside it";
}

TEST(ClaimFolder, APartCopiesOnlyItsEntriesAttachments) {
  KardoHarness h;
  Household(h);
  const std::string dir = (h.dir / "KITCHEN").string();
  console::PosixOutputFiles outputs;
  const auto outcome =
      claim::WriteClaimFolder(Read(h, claim::PartOf("Kitchen", std::nullopt)), Options(), outputs, dir, Suite(h));
  // Only the microwave among the kitchen's entries has an attachment. Its copy keeps the catalog's
  // number 7, not its place within the part.
  EXPECT_EQ(outcome.copies, 1u);
  EXPECT_EQ(FilesIn(dir),
            (std::vector<std::string>{"7-MICROWAVE-1.txt", claim::kFolderReportName, claim::kFolderSpreadsheetName}));
}

TEST(ClaimFolder, OnlyANewOrEmptyFolderIsWrittenAndAFullDiskLeavesNothing) {
  KardoHarness h;
  Household(h);
  const auto data = Read(h);
  console::PosixOutputFiles outputs;
  fs::create_directories(h.dir / "EMPTY");
  EXPECT_EQ(claim::WriteClaimFolder(data, Options(), outputs, (h.dir / "EMPTY/").string(), Suite(h)).copies, 6u)
      << "an empty folder is taken, a slash after its name or not";
  // The order matters: EMPTY is refused here because the call above has just filled it. KARDO.DAT
  // is a file where a folder is wanted.
  for (const char* taken : {"EMPTY", "KARDO.DAT"}) {
    try {
      claim::WriteClaimFolder(data, Options(), outputs, (h.dir / taken).string(), Suite(h));
      ADD_FAILURE() << taken << " was written over";
    } catch (const claim::ClaimRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find(taken), std::string::npos) << refused.what();
    }
  }
  EXPECT_THROW(claim::WriteClaimFolder(data, Options(), outputs, (h.dir / "NO/SUCH/PLACE").string(), Suite(h)),
               console::DeviceError);

  // The disk fills at every stage: in the report, the spreadsheet, the
  // copies (written in that order). Nothing stands under the name, and
  // nothing beside it.
  const std::size_t report = fs::file_size(h.dir / "EMPTY" / claim::kFolderReportName);
  const std::size_t sheet = fs::file_size(h.dir / "EMPTY" / claim::kFolderSpreadsheetName);
  const std::vector<std::string> before = FilesIn(h.dir.path());
  // With a report of 50,000 bytes and a spreadsheet of 4,000, the limits would be 25,000, 52,000
  // and 54,100: halfway through each of the two, then 100 bytes into the copies.
  for (std::size_t limit : {report / 2, report + sheet / 2, report + sheet + 100}) {
    FullDiskOutputs full(limit);
    EXPECT_THROW(claim::WriteClaimFolder(data, Options(), full, (h.dir / "FULL").string(), Suite(h)),
                 console::DeviceError)
        << limit;
    EXPECT_EQ(FilesIn(h.dir.path()), before) << limit;
  }
}

}  // namespace
