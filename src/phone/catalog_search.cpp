/*
 * Runs searches and location lists as plain scans over the view's entries, skipping deleted ones
 * and keeping their order. A query is converted to catalog bytes once and compared with the stored
 * bytes. The location functions compare the shown UTF-8 text instead, so a name out of Locations
 * can go straight into EntriesAt. The results point into view.entries, so the view must outlive
 * them unchanged.
 */
#include "phone/catalog_search.h"

#include <map>

#include "phone/catalog_texts.h"

namespace phone {

std::vector<const EntrySummary*> FindEntries(const CatalogView& view, const std::string& query) {
  std::vector<const EntrySummary*> found;
  std::string refused;
  const std::optional<std::string> stored = StoredText(query, refused);
  if (!stored) return found;
  // Only blanks at the ends go: " desk lamp " looks for "DESK LAMP", inner blank included.
  std::string wanted = FoldedCase(*stored);
  while (!wanted.empty() && wanted.back() == ' ') wanted.pop_back();
  while (!wanted.empty() && wanted.front() == ' ') wanted.erase(0, 1);
  for (const EntrySummary& e : view.entries) {
    if (e.deleted) continue;
    const bool hit = wanted.empty() || FoldedCase(e.description).find(wanted) != std::string::npos ||
                     FoldedCase(e.model).find(wanted) != std::string::npos ||
                     FoldedCase(e.id_mark).find(wanted) != std::string::npos ||
                     FoldedCase(e.serial).find(wanted) != std::string::npos ||
                     FoldedCase(e.location).find(wanted) != std::string::npos ||
                     FoldedCase(e.owner).find(wanted) != std::string::npos;
    if (hit) found.push_back(&e);
  }
  return found;
}

std::vector<const EntrySummary*> EntriesAt(const CatalogView& view, const std::string& location) {
  std::vector<const EntrySummary*> found;
  for (const EntrySummary& e : view.entries)
    if (!e.deleted && ShownText(e.location) == location) found.push_back(&e);
  return found;
}

std::vector<LocationCount> Locations(const CatalogView& view) {
  // Keyed by shown text, so "SHED" and "SHED  " count as one location with 2 entries.
  std::map<std::string, std::size_t> counts;
  for (const EntrySummary& e : view.entries)
    if (!e.deleted) ++counts[ShownText(e.location)];
  std::vector<LocationCount> out;
  for (const auto& [location, entries] : counts) out.push_back({location, entries});
  return out;
}

}  // namespace phone
