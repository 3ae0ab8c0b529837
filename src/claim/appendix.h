// The appendix "Photos and receipts": each photo of the reported entries
// on a page of its own, as large as the page allows and at the pixels its
// original has (up to kAppendixPhotoSide on its long side), so a serial
// plate or a photographed receipt can be read; each page of a PDF receipt
// drawn as a vector page; other files named.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "attachments/content_type.h"
#include "claim/claim_data.h"
#include "claim/report_pages.h"

namespace claim {

// The long side a photo is embedded at, at most: a 4000 x 3000 photo
// becomes 1600 x 1200, a smaller one keeps its pixels.
inline constexpr int kAppendixPhotoSide = 1600;
inline constexpr int kAppendixJpegQuality = 90;
inline constexpr const char* kUnreadableDocumentText = "unreadable document";

struct AppendixItem {
  std::uint32_t entry_index = 0;  // into ClaimData::entries
  std::string name;               // as stored
  std::string path;
  attachments::ContentType type = attachments::ContentType::kFile;
  int pages = 0;  // a PDF's pages, 0 when it cannot be read
};

// What the appendix holds, worked out before the report is laid out (a
// receipt's pages are counted once): the entries in the order the table
// lists them, each with its photos and PDFs in the store's order.
struct AppendixPlan {
  std::vector<AppendixItem> pages;   // photos and PDF receipts
  std::vector<AppendixItem> others;  // named only
  bool empty() const { return pages.empty() && others.empty(); }
};

AppendixPlan PlanAppendix(const ClaimData& data);

// From a new page: the heading, then each photo and receipt page on a page
// of its own, then the other files by name. Nothing for an empty plan.
void DrawAppendix(Pager& pager, const ClaimData& data, const AppendixPlan& plan);

}  // namespace claim
