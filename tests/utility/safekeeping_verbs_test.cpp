// The report, backup and restore verbs as a user runs them: the built
// utility in a data directory, its exit status and what it writes on
// stdout and stderr; a bad command line or a file that cannot be written is
// told in one line with exit status 2 and nothing changed; many catalogs
// under a low limit of descriptors, and bombs under a limit of memory.
#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/concat.h"
#include "exchange/exchange_harness.h"
#include "catalog/catalog_lock.h"
#include "backup/manifest.h"
#include "console/sha256.h"
#include "claim/report_test_support.h"

namespace {

using namespace exchange_test;

TEST(SafekeepingVerbs, ReportPdfOfTheCatalogNamedOnThePaperChosen) {
  TempDir dir;
  // Two catalogs share the directory, so a report that ignored --catalog could not pass by finding
  // only one.
  CatalogMaker house(dir, "HOUSE", 3);
  house.Save({{"DESCRIPTION", "PIANO"}, {"VALUE", "4000"}, {"LOCATION", "HALL"}, {"OWNER(s)", "ANN"}});
  house.Save({{"DESCRIPTION", "HARP"}, {"VALUE", "1,500"}, {"LOCATION", "HALL"}});
  MakeEmptyCatalog(dir, "KARDO", 1);

  // The name is given in lower case, yet the line on stdout must show it as HOUSE. The expected
  // total is 4000 + 1 = 4,001.00: the value "1,500" counts only up to its comma.
  RunResult run = RunUtility(dir, "report pdf --catalog house --paper LETTER HOUSE.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote HOUSE.PDF: the catalog HOUSE, 2 entries, total value $4,001.00, 2 pages.\n");
  run = RunUtility(dir, "--catalog HOUSE report pdf A4.PDF");
  EXPECT_EQ(run.status, 0) << run.err << " --catalog before the verb";
  // The page checks need the poppler tools; where pdfinfo is not installed they are passed over
  // and only the utility's own output is checked. 612 x 792 points is LETTER, 8.5 by 11 inches at
  // 72 points to the inch. A4.PDF was written without --paper, so it shows the default.
  if (report_test::HaveTool("pdfinfo")) {
    EXPECT_NE(report_test::Output("pdfinfo " + (dir / "HOUSE.PDF").string()).find("612 x 792"), std::string::npos);
    EXPECT_NE(report_test::Output("pdfinfo " + (dir / "A4.PDF").string()).find("(A4)"), std::string::npos);
    EXPECT_NE(report_test::PdfText((dir / "A4.PDF").string(), 2).find("LOCATION: HALL"), std::string::npos);
  }
  // A catalog without entries is still a valid report: it succeeds and has one page.
  run = RunUtility(dir, "report pdf --catalog KARDO EMPTY.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote EMPTY.PDF: the catalog KARDO, 0 entries, total value $0.00, 1 page.\n");
}

TEST(SafekeepingVerbs, ABadCommandLineOrFileIsToldInOneLineAndChangesNothing) {
  TempDir dir;
  MakeEmptyCatalog(dir, "KARDO", 1);
  // One snapshot serves all the cases, which run in the same directory one after another. That
  // holds only because no refused command may leave anything behind.
  const auto before = Snapshot(dir);
  struct Case {
    const char* arguments;
    const char* told;  // a part of the line on stderr
  };
  const Case cases[] = {
      {"report pdf --paper legal R.PDF", "legal"},
      {"report pdf", "FILE"},
      {"report R.PDF", ""},
      {"report pdf --catalog GARAGE R.PDF", "GARAGE"},
      {"report pdf --catalog HO1SE R.PDF", "HO1SE"},
      {"report pdf NO-SUCH-FOLDER/R.PDF", "cannot write NO-SUCH-FOLDER/R.PDF: No such file or directory"},
      {"backup NO-SUCH-FOLDER/B.TGZ", "cannot write NO-SUCH-FOLDER/B.TGZ"},
      {"backup --list MISSING.TGZ", "MISSING.TGZ cannot be restored: it cannot be read"},
      {"restore MISSING.TGZ", "Nothing was changed."},
      {"backup", "FILE"},
  };
  for (const Case& c : cases) ExpectRefused(dir, c.arguments, c.told, before);
}

TEST(SafekeepingVerbs, BackupListAndRestoreInTheDataDirectory) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const auto before = Snapshot(dir);
  // The archive is written beside the data directory, not in it, so that it does not show up when
  // the snapshots are compared.
  RunResult run = RunUtility(dir, "backup ../" + dir.path().filename().string() + ".tgz");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + ".tgz")).string();
  EXPECT_NE(run.out.find(": 6 files of "), std::string::npos) << run.out;
  run = RunUtility(dir, "backup --list " + archive);
  EXPECT_EQ(run.status, 0) << run.err;
  // One line for each of the six files and one more. The next check pins the columns too: the size
  // is set to the right, with two spaces before the name.
  EXPECT_EQ(Lines(run.out).size(), 7u) << run.out;
  EXPECT_NE(run.out.find("        3200  KARDO.DAT  "), std::string::npos) << run.out;

  // Damages a file after the backup, so that the restore has something to put right and something
  // to set aside.
  dir.Write("KARDO.DAT", "spoiled");
  run = RunUtility(dir, "restore " + archive);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Restored 6 files from " + archive), std::string::npos) << run.out;
  auto after = Snapshot(dir);
  std::string saved;
  // The restore keeps the files it replaced in a folder named BEFORE-RESTORE-, which the first
  // snapshot cannot have. It is taken out before the comparison and its name kept, to look inside
  // it below. erase() already returns the next entry, so only the other branch steps forward.
  for (auto it = after.begin(); it != after.end();) {
    if (it->first.rfind("BEFORE-RESTORE-", 0) == 0) {
      saved = it->first;
      it = after.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_TRUE(after == before) << "every file as it was at the backup";
  EXPECT_EQ(dir.Read(saved + "/KARDO.DAT"), "spoiled");
  // The archive lies outside the TempDir, so it has to be removed by name.
  std::filesystem::remove(archive);
}

// While another program holds a catalog's lock (here: this test, as KARDO
// would), neither a backup nor a restore starts, and nothing is written.
TEST(SafekeepingVerbs, BackupAndRestoreWaitForNoProgramToHoldACatalog) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + "-held.tgz")).string();
  // The archive must be made before any lock is taken, because a backup is refused while a catalog
  // is held.
  ASSERT_EQ(RunUtility(dir, "backup " + archive).status, 0);
  // A second catalog, added after the backup was made. Holding it alone must stop both verbs too,
  // so checking the lock of KARDO.DAT only would fail here.
  dir.Write("CAVEL.DAT", std::string(64, '\0'));
  for (const char* held : {"KARDO.DAT", "CAVEL.DAT"}) {
    SCOPED_TRACE(held);
    // Declared inside the loop, so that each round has a lock object of its own and names its own
    // catalog as held.
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    catalog::CatalogLock lock;
    ASSERT_TRUE(lock.Take(files, held));
    // Taken once the lock is held, so that anything locking itself did to the directory is not
    // counted against the verbs.
    const auto before = Snapshot(dir);
    RunResult run = RunUtility(dir, "backup again.tgz");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(std::string(held) + " is in use by another program"), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    run = RunUtility(dir, "restore " + archive);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("in use by another program"), std::string::npos) << run.err;
    EXPECT_TRUE(Snapshot(dir) == before) << "nothing written, nothing moved aside";
  }
  std::filesystem::remove(archive);
}

// Runs the built utility in `dir` as a child process whose `resource`
// (RLIMIT_NOFILE, RLIMIT_AS) is limited to `limit`.
RunResult RunLimited(const TempDir& dir, int resource, rlim_t limit, std::vector<std::string> arguments) {
  // The output goes to files in a directory apart from `dir`, so it neither disturbs a snapshot of
  // the data nor blocks the child, as a full pipe would.
  TempDir scratch;
  const std::string program = std::string(BB_BIN_DIR) + "/utility";
  const std::string out = (scratch / "out").string(), err = (scratch / "err").string();
  arguments.insert(arguments.begin(), "utility");
  // argv points into the strings of `arguments`, which must not be changed or moved from here
  // until execv. The list has to end with a null pointer.
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The soft and the hard limit are set alike, so an unprivileged program cannot raise its own
    // limit again. Limits outlast execv, which is how this one reaches the utility.
    const rlimit bound{limit, limit};
    const int in_fd = ::open("/dev/null", O_RDONLY);
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The limit is set only after the files are open and in place as the standard streams. The
    // data directory is "." because the child has already changed into `dir`. _exit leaves without
    // running the test program's own exit handlers; 126 means the setup failed and 127 that the
    // program could not be started.
    if (::chdir(dir.str().c_str()) != 0 || in_fd < 0 || out_fd < 0 || err_fd < 0 || ::dup2(in_fd, 0) < 0 ||
        ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 || ::setrlimit(resource, &bound) != 0 ||
        ::setenv("BELONGINGSBOOK_DATA", ".", 1) != 0) {
      ::_exit(126);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int raw = 0;
  ::waitpid(pid, &raw, 0);
  RunResult result;
  // A child ended by a signal gives -1, which no test here expects, so a crash is never taken for
  // a refusal.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = scratch.Read("out");
  result.err = scratch.Read("err");
  return result;
}

// Each catalog once took a descriptor of its own for its lock, all held at
// once: 2,000 of them (empty files will do) ran out of descriptors.
TEST(SafekeepingVerbs, BackupAndRestoreWorkWithAnyNumberOfCatalogsUnderALowDescriptorLimit) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  // With the fixture's 6 files this makes the 2006 that the messages must count, about twice the
  // 1024 descriptors allowed below.
  for (int i = 0; i < 2000; ++i) dir.Write(console::Concat({"C", std::to_string(i), ".DAT"}), "");
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + "-many.tgz")).string();
  RunResult run = RunLimited(dir, RLIMIT_NOFILE, 1024, {"backup", archive});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(": 2006 files of "), std::string::npos) << run.out;
  run = RunLimited(dir, RLIMIT_NOFILE, 1024, {"restore", archive});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Restored 2006 files"), std::string::npos) << run.out;
  // The archive already exists, so this run needs --force. It also runs on the directory as the
  // restore left it.
  run = RunLimited(dir, RLIMIT_NOFILE, 1024, {"backup", "--force", archive});
  EXPECT_EQ(run.status, 0) << run.err << " a later backup too";
  std::filesystem::remove(archive);
}

// A .tar.gz whose members are written from `member` in pieces, so that a
// bomb of hundreds of MiB never has to be held here either.
struct BombMember {
  std::string name;
  // The size declared in the entry's header, and the number of zero bytes written for a plain
  // member. It is not used when manifest_of is set; the text's own length counts then.
  std::uint64_t size;
  std::string manifest_of;  // the MANIFEST text, for the first member
  bool sparse = false;
};

// Follows libarchive's order: filter and format before opening, each header before its data, and
// the close at the end, which completes the file before the caller measures it.
void WriteBomb(const std::filesystem::path& path, const std::vector<BombMember>& members) {
  ::archive* w = archive_write_new();
  archive_write_add_filter_gzip(w);
  archive_write_set_format_pax(w);
  archive_write_open_filename(w, path.c_str());
  const std::string zeros(1 << 20, '\0');
  for (const BombMember& m : members) {
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, m.name.c_str());
    archive_entry_set_size(e, static_cast<la_int64_t>(m.manifest_of.empty() ? m.size : m.manifest_of.size()));
    archive_entry_set_filetype(e, AE_IFREG);
    archive_entry_set_perm(e, 0600);
    // Declares one byte of data at the last offset and a hole before it: for 200 MiB that is
    // offset 209,715,199.
    if (m.sparse) archive_entry_sparse_add_entry(e, static_cast<la_int64_t>(m.size) - 1, 1);
    archive_write_header(w, e);
    if (!m.manifest_of.empty()) {
      archive_write_data(w, m.manifest_of.data(), m.manifest_of.size());
    } else if (m.sparse) {
      archive_write_data(w, "x", 1);
    } else {
      // The step is never more than what is left, so the unsigned count ends at exactly 0 and
      // cannot wrap round. 150 MiB takes 150 rounds of the one 1 MiB buffer.
      for (std::uint64_t left = m.size; left > 0; left -= std::min<std::uint64_t>(left, zeros.size())) {
        archive_write_data(w, zeros.data(), std::min<std::uint64_t>(left, zeros.size()));
      }
    }
    archive_entry_free(e);
  }
  archive_write_close(w);
  archive_write_free(w);
}

TEST(SafekeepingVerbs, BombsAreRefusedWithinAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "RLIMIT_AS cannot bound a sanitized build, which reserves terabytes of address space";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "RLIMIT_AS cannot bound a sanitized build, which reserves terabytes of address space";
#endif
#endif
  // The bombs get a directory of their own, so they do not count as changes to the data.
  TempDir dir, bombs;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  constexpr std::uint64_t kMiB = 1 << 20;
  // The size agrees with the member's, but the digest is that of other bytes. A member that gets
  // past the size check must therefore be refused by its SHA-256.
  auto manifest = [](const std::string& name, std::uint64_t size) {
    return backup::FormatManifest({{console::Sha256Hex("not these bytes"), size, name}});
  };
  struct Case {
    const char* what;
    std::vector<BombMember> members;
    const char* reason;
  };
  // The sizes choose the check that has to refuse: 300 MiB is above the limit of 256, 150 is below
  // it and gets as far as the digest, and 200 is also below it, so only being sparse can be the
  // reason.
  const Case cases[] = {
      {"a gzip bomb above the limit of one file",
       {{"MANIFEST", 0, manifest("KARDO.DOC", 300 * kMiB)}, {"KARDO.DOC", 300 * kMiB, ""}},
       "more than the 256 MiB a backup may hold of one file"},
      {"a gzip bomb within it",
       {{"MANIFEST", 0, manifest("KARDO.DOC", 150 * kMiB)}, {"KARDO.DOC", 150 * kMiB, ""}},
       "KARDO.DOC differs from its SHA-256 in the MANIFEST"},
      {"a sparse file", {{"MANIFEST", 0, manifest("KARDO.DOC", 200 * kMiB)}, {"KARDO.DOC", 200 * kMiB, "", true}},
       "as a sparse file"},
  };
  const auto before = Snapshot(dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path bomb = bombs / "bomb.tgz";
    WriteBomb(bomb, c.members);
    ASSERT_LT(std::filesystem::file_size(bomb), 1024 * 1024u) << "a bomb is small";
    for (const char* verb : {"restore", "backup --list"}) {
      std::vector<std::string> arguments = {verb};
      // There is no shell to split at spaces here: each string reaches the utility as one
      // argument, so the verb and its option must be given apart.
      if (std::string(verb) == "backup --list") arguments = {"backup", "--list"};
      arguments.push_back(bomb.string());
      // RLIMIT_AS counts the whole address space, the program and its libraries included, so less
      // than 256 MiB is left for the archive's contents.
      const RunResult run = RunLimited(dir, RLIMIT_AS, 256 * kMiB, arguments);
      EXPECT_EQ(run.status, 2) << verb;
      EXPECT_NE(run.err.find(c.reason), std::string::npos) << verb << ": " << run.err;
      EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
    EXPECT_TRUE(Snapshot(dir) == before);
  }
}

}  // namespace
