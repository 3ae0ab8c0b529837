// Which numbers of a catalog hold an entry, read from its main file.
#include "attachments/catalog_entries.h"

#include <gtest/gtest.h>

#include "console/files.h"
#include "console/numbers.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "support/temp_dir.h"

namespace attachments {
namespace {

// Writes main records with chosen status values into a scratch catalog and asks HeldInCatalog
// which entry numbers count as held. The second test passes the same predicate to
// AttachmentStore::Attach, using a copied fixture catalog and a file holding three JPEG lead
// bytes. Entry files must be opened before records are written or the predicate is built.
TEST(CatalogEntriesTest, SavedAndDeletedEntriesHoldOneOthersDoNot) {
  testing_support::TempDir dir;
  console::FileNaming naming;
  naming.base_directory = dir.str();
  console::PosixFileSystem files(naming);
  catalog::Catalog catalog(files, catalog::DeriveCatalogNames("HOUSE.DAT"));
  catalog.OpenEntryFiles(catalog::Level::kInsurance);
  auto write = [&](std::uint32_t entry, std::int16_t status) {
    // The record is blank apart from its status, so the answers below can differ by status and
    // position but not by other fields.
    std::string record(catalog::main_record::kLength, ' ');
    console::PutInt16(record, catalog::main_record::kStatus, status);
    catalog.WriteMain(catalog::EntryNumber{entry}, record);
  };
  write(1, catalog::kStatusSaved);
  write(2, catalog::kStatusDeleted);
  write(3, catalog::kStatusNone);  // undeleted or never saved
  write(4, 7);                   // a status no entry has
  write(6, catalog::kStatusSaved);  // 5 lies in a gap of zero bytes
  EntryHeld held = HeldInCatalog(catalog);
  struct Case {
    std::uint32_t entry;
    // The list also asks for numbers without a written record: 0, the gap at 5, 7 just past the
    // last record, and 100000 far beyond it.
    bool holds;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}, {6, true}, {7, false}, {100000, false}};
  for (const auto& c : cases) EXPECT_EQ(held(c.entry), c.holds) << c.entry;
}

TEST(CatalogEntriesTest, TheFixtureCatalogsEntriesHoldTheirAttachments) {
  testing_support::TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  console::FileNaming naming;
  naming.base_directory = dir.str();
  console::PosixFileSystem files(naming);
  catalog::Catalog catalog(files, catalog::DeriveCatalogNames("KARDO.DAT"));
  catalog.OpenEntryFiles(catalog::Level::kInsurance);
  dir.Write("photo.jpg", "\xFF\xD8\xFF");
  PosixStoreDisk disk;
  AttachmentStore store(AttachmentRoot(files.PathOf("KARDO.DAT")), disk);
  EXPECT_EQ(store.root(), dir.str() + "/KARDO.ATT");
  EXPECT_EQ(store.Attach(1, (dir / "photo.jpg").string(), HeldInCatalog(catalog)), "photo.jpg");
  // Records count from 1, so RecordCount() + 1 is the first number without a record.
  std::uint32_t past_the_end = files.OpenRecords("KARDO.DAT", catalog::main_record::kLength)->RecordCount() + 1;
  EXPECT_THROW(store.Attach(past_the_end, (dir / "photo.jpg").string(), HeldInCatalog(catalog)), AttachmentError);
}

}  // namespace
}  // namespace attachments
