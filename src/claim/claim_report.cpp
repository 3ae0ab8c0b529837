/*
 * Makes the report PDF by running Compose twice over the same data, options, appendix plan and
 * date. The first pass has no output and only yields the page count, which the second needs while
 * it draws. Whatever changes the layout must act alike in both passes, or the printed total would
 * not match the pages.
 */
#include "claim/claim_report.h"

#include <cstdio>

#include "claim/appendix.h"
#include "claim/report_parts.h"

namespace claim {
namespace {

// Lays out (and, on a drawing canvas, draws) the whole report; the number
// of pages it took.
int Compose(Canvas& canvas, const ClaimData& data, const ReportOptions& options, const AppendixPlan& appendix,
            const std::string& date, int total_pages) {
  Pager pager(canvas, Shown(data.catalog_name) + " - inventory claim report of " + date, total_pages);
  DrawFirstPage(pager, data, options.details, date);
  DrawEntryTable(pager, data);
  DrawDeclaration(pager, options.details);
  DrawAppendix(pager, data, appendix);
  return pager.End();
}

}  // namespace

// Month first, padded with zeros: 9 March 2026 gives "03-09-2026".
std::string ReportDate(const console::DateTime& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", d.month, d.day, d.year);
  return buffer;
}

int WriteClaimReport(const ClaimData& data, const ReportOptions& options, console::OutputFiles& outputs,
                     const std::string& path) {
  const std::string date = ReportDate(options.date);
  const DocumentInfo info{"Inventory claim report: " + Shown(data.catalog_name),
                          "Belongings of the catalog " + Shown(data.catalog_name) + " on " + date, options.date};
  auto output = outputs.Create(path);  // a folder that cannot be written fails here, before any work
  // Planned once, so both passes lay out the same appendix.
  const AppendixPlan appendix = options.thumbnails_only ? AppendixPlan{} : PlanAppendix(data);
  int pages = 0;
  {
    Canvas measure(options.paper, nullptr, info);
    // The total is not known yet, so 0 stands in for it.
    pages = Compose(measure, data, options, appendix, date, 0);
  }
  Canvas canvas(options.paper, output.get(), info);
  Compose(canvas, data, options, appendix, date, pages);
  canvas.Finish();
  output->Commit();
  return pages;
}

}  // namespace claim
