// The one table of the suite's files, asked its two questions: what a
// backup holds, and what names no output may take. They differ where they
// must: the journals are refused as outputs but never backed up, a .DOC
// report is backed up but its name free for an output, and only the
// backup asks for the upper case the programs write.
#include "backup/suite_files.h"

#include <gtest/gtest.h>

namespace backup {
namespace {

TEST(SuiteFiles, EachKindAnswersWhetherItIsBackedUpAndWhetherAnOutputMayTakeItsName) {
  struct Case {
    const char* name;
    bool backed_up;
    bool refused_as_output;
  };
  const Case cases[] = {
      {"KARDO.BMS", true, true},   {"kardo.bms", false, true},    {"CLAIM.TXT", true, true},
      {"Claim.txt", false, true},  {"HOUSE.DAT", true, true},     {"house.dat", false, true},
      {"CAVEL.DAT", true, true},   {"INV-MEM.DAT", true, true},   {"BB-HELP.DAT", true, true},
      {"HOUSE.DA2", true, true},   {"HOUSE.DA3", true, true},     {"HOUSE.INV", true, true},
      {"HOUSEX01.NDX", true, true}, {"HOUSE.IMP", true, true},    {"HOUSEX01.NDJ", false, true},
      {"HOUSE.SAV", false, true},  {"HOUSE.IMJ", false, true},    {"HOUSE.ATT", false, true},
      {"house.att", false, true},  {"REPORT.DOC", true, false},   {"report.doc", false, false},
      {".HOUSE.DAT", false, true}, {"HOUSE.DAT.part", false, false}, {".HOUSE.DAT.bb-AbC123", false, false},
      {"HOUSE.DATA", false, false}, {"DAT", false, false},        {"OUT.CSV", false, false},
      {"HOUSE.ATT/12/receipt.pdf", true, false},
      {"HOUSE.ATT/012/receipt.pdf", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSuiteFile(c.name), c.backed_up);
    EXPECT_EQ(IsSuiteOutputName(c.name), c.refused_as_output);
  }
}

}  // namespace
}  // namespace backup
