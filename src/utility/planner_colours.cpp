/*
 * Reads and stores the planner's colour pair as two integers inside one fixed-length record, and
 * names colours for display. Reading corrects a pair that cannot be shown, while storing writes
 * the pair as given, so the caller checks it first.
 */
#include "utility/planner_colours.h"

#include "console/numbers.h"

namespace utility {
namespace {

constexpr const char* kColourNames[16] = {"BLACK",      "BLUE",        "GREEN",      "CYAN",
                                          "RED",        "MAGENTA",     "BROWN",      "WHITE",
                                          "GRAY",       "LIGHT BLUE",  "LIGHT GREEN", "LIGHT CYAN",
                                          "LIGHT RED",  "LIGHT MAGENTA", "YELLOW",   "BRIGHT WHITE"};

std::string ReadRecord(console::FileSystem& files) {
  if (!files.Exists(kPlannerColourFile)) return std::string(kPlannerRecordLength, '\0');
  return files.OpenRecords(kPlannerColourFile, kPlannerRecordLength)->Read(kPlannerColourRecord);
}

}  // namespace

PlannerColours ReadPlannerColours(console::FileSystem& files) {
  const std::string record = ReadRecord(files);
  PlannerColours colours{console::GetInt16(record, kPlannerForeOffset), console::GetInt16(record, kPlannerBackOffset)};
  const bool showable = colours.fore >= 0 && colours.fore < kForegroundColours && colours.back >= 0 &&
                        colours.back < kBackgroundColours;
  // One value out of range discards both: 40 on 3 becomes 7 on 0, not 7 on 3.
  if (!showable) colours = PlannerColours{};
  // The zeros of a missing file pass the range test as 0 on 0 and become 7 on 0 here.
  if (colours.fore == colours.back) colours.fore = 7;
  return colours;
}

void StorePlannerColours(console::FileSystem& files, PlannerColours colours) {
  auto file = files.OpenRecords(kPlannerColourFile, kPlannerRecordLength);
  // The record is read first because Write replaces it whole; its other bytes must go back
  // unchanged.
  std::string record = file->Read(kPlannerColourRecord);
  console::PutInt16(record, kPlannerForeOffset, colours.fore);
  console::PutInt16(record, kPlannerBackOffset, colours.back);
  file->Write(kPlannerColourRecord, record);
}

std::string ColourName(int colour) {
  // Blinking colours reuse the sixteen names: 20 is 16 + 4, so "BLINKING RED".
  if (colour >= 16 && colour < kForegroundColours) return "BLINKING " + std::string(kColourNames[colour - 16]);
  if (colour >= 0 && colour < 16) return kColourNames[colour];
  return "?";
}

}  // namespace utility
