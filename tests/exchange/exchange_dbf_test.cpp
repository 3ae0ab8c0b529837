// The dBASE III table beside the indexes, read back by Perl's XBase reader
// record for record, and looked up through the catalog's NDX files: by our
// index component and by XBase's own index reader.
#include <gtest/gtest.h>

#include <cstdio>

#include "exchange_harness.h"
#include "catalog/ndx/ndx_kit.h"
#include "exchange/dbf_export.h"
#include "catalog/maintenance/verb_catalog.h"

namespace {

using namespace exchange_test;

bool HaveXBase() { return std::system("perl -MXBase -e 1 >/dev/null 2>&1") == 0; }

// Runs a Perl script (with XBase loaded) in `dir`; its output.
std::string Perl(const TempDir& dir, const std::string& script) {
  dir.Write("read.pl", "use strict; use warnings; use XBase;\n" + script);
  const std::string command = "cd '" + dir.str() + "' && perl read.pl 2>&1";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  std::remove((dir / "read.pl").c_str());
  return out;
}

// Every record as XBase reads it: its number, the deletion flag and the
// fields separated by "|", one line per record, after a line of field
// names and types.
const char* const kDumpScript = R"(
my $t = XBase->new("CAT.DBF") or die XBase->errstr;
print join(",", map { $_ . ":" . $t->field_type($_) . $t->field_length($_) . "." . $t->field_decimal($_) } $t->field_names), "\n";
for my $i (0 .. $t->last_record) {
  my @r = $t->get_record($i);
  print join("|", $i + 1, map { defined $_ ? $_ : "" } @r), "\n";
}
)";

TEST(DbfExport, PerlsReaderReadsEveryRecordAndFieldBackAtEachLevel) {
  if (!HaveXBase()) GTEST_SKIP() << "Perl's XBase (libdbd-xbase-perl) is not installed";
  for (int level : {1, 3, 5}) {
    TempDir dir;
    CatalogMaker maker(dir, "KARDO", level);
    maker.Save({{"DESCRIPTION", "LAMP"}, {"MODEL#", "L-1"}, {"ID MARK", "RED"}, {"SERIAL NUM.", "SN1"},
                {"NOTE", "DEN"}, {"VALUE", "1,500"}, {"OWNER(s)", "ANN"}, {"NOTE  -3", "LAST"},
                {"ORIGINAL COST $", "99.5"}, {"NOTE (2)", "P3"}, {"LOCATION (2)", "ATC"}});
    maker.Save({{"DESCRIPTION", "RUG"}, {"VALUE", "  20.25"}}, true);
    // Entry 3 never written: the main file simply has a record of zero bytes.
    dir.Write("KARDO.DAT", dir.Read("KARDO.DAT") + std::string(catalog::main_record::kLength, '\0'));
    const RunResult run = RunUtility(dir, "export dbf CAT.DBF");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dbf = dir.Read("CAT.DBF");
    EXPECT_EQ(dbf[0], 3) << "version byte of dBASE III";
    EXPECT_EQ(dbf.back(), 0x1A);

    const auto lines = Lines(Perl(dir, kDumpScript));
    ASSERT_EQ(lines.size(), 4u) << level;
    std::string fields = "DESCRIPT:C40.0,MODEL_NO:C40.0,ID_MARK:C40.0,VALUE:C8.0,VALUE_AMT:N12.2,SERIAL_NUM:C20.0,NOTE:C25.0";
    if (level >= 3) {
      fields += ",OWNER_S:C40.0,LOCATION:C40.0,OTHER:C40.0,TYPE:C10.0,PURCHASE_D:C8.0,UPDATED:C20.0,NOTE_1:C60.0,"
                "NOTE_2:C60.0,NOTE_3:C60.0";
    }
    if (level == 5) fields += ",PUR_FROM:C35.0,ADDRESS:C35.0,CITY_STATE:C30.0,ORIGINAL_C:C6.0,NOTE_4:C14.0,LOCATION_2:C4.0";
    EXPECT_EQ(lines[0], fields) << level;
    std::string first = "1|0|LAMP|L-1|RED|1,500|1|SN1|DEN";
    std::string second = "2|1|RUG|||  20.25|20.25||";
    std::string third = "3|1|||||0||";
    if (level >= 3) {
      first += "|ANN|||||03-09-2024  10:11:12|||LAST";
      second += "||||||03-09-2024  10:11:12|||";
      third += "|||||||||";
    }
    if (level == 5) {
      first += "||||99.5|P3|ATC";
      second += "||||||";
      third += "||||||";
    }
    EXPECT_EQ(lines[1], first) << level;
    EXPECT_EQ(lines[2], second) << level;
    EXPECT_EQ(lines[3], third) << level << ": a never-written record carries the deletion mark";
  }
}

TEST(DbfExport, TheCatalogsIndexesFindTheirEntriesRecordInTheTable) {
  if (!HaveXBase()) GTEST_SKIP() << "Perl's XBase (libdbd-xbase-perl) is not installed";
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  ASSERT_EQ(RunUtility(dir, "rebuild").status, 0);
  ASSERT_EQ(RunUtility(dir, "export dbf KARDO.DBF").status, 0);

  // The key expressions in the index files name the table's fields.
  for (const char* index : {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}) {
    const std::string header = dir.Read(index).substr(24, 100);
    const std::string expression = header.substr(0, header.find('\0'));
    EXPECT_NE(Lines(Perl(dir, "my $t = XBase->new('KARDO.DBF') or die; print join(',', $t->field_names);"))[0].find(expression),
              std::string::npos)
        << index << " " << expression;
  }

  // Our index component: every key of index 2 leads to a record whose
  // MODEL_NO is that key.
  ndx::Kit kit;
  ndx::Handle handle = 0;
  ASSERT_EQ(kit.Open((dir / "KARDOX02.NDX").string(), 40, handle), ndx::kDone);
  std::string key;
  std::uint32_t record = 0;
  std::string script = "my $t = XBase->new('KARDO.DBF') or die; my $bad = 0; my $n = 0;\n";
  for (ndx::Result r = kit.Step(handle, key, record, ndx::kStepFirst); r == ndx::kDone;
       r = kit.Step(handle, key, record, ndx::kStepNext)) {
    script += "{ my @r = $t->get_record(" + std::to_string(static_cast<long>(record) - 1) + "); $n++; $bad++ if $r[2] ne '" +
              catalog::TrimRight(key) + "'; }\n";
  }
  kit.Close(handle);
  script += "print \"$n $bad\\n\";";
  EXPECT_EQ(Perl(dir, script), "2000 0\n");

  // XBase's own reader of the NDX file walks it over the table.
  const std::string lookup = Perl(dir, R"(
my $t = XBase->new('KARDO.DBF') or die XBase->errstr;
my $c = $t->prepare_select_with_index('KARDOX01.NDX', 'DESCRIPT') or die $t->errstr;
my ($n, $bad) = (0, 0);
my $last = '';
while (my @r = $c->fetch) { $n++; $bad++ if $r[0] lt $last; $last = $r[0]; }
print "$n $bad\n";
)");
  EXPECT_EQ(lookup, "2000 0\n") << "every record, in DESCRIPT order";
}

}  // namespace
