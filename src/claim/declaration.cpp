// The declaration that closes the report: the policyholder's word that the
// list is true and complete, and the lines to sign and date it on.
#include "claim/report_parts.h"

namespace claim {
namespace {

// In points, like the page. With the gap of 40 between them the two lines take 230 + 40 + 130 =
// 400 points, which the pager's width has to hold.
constexpr double kSignatureWidth = 230;
constexpr double kDateWidth = 130;
constexpr double kLineGap = 34;
constexpr Colour kInk{0, 0, 0};

std::string DeclarationText(const ClaimDetails& details) {
  const std::string& holder = details[DetailField::kHolder];
  return (holder.empty() ? std::string("I declare") : "I, " + holder + ", declare") +
         " that, to the best of my knowledge and belief, this list of belongings and of their values is true and "
         "complete, and that the belongings listed were mine or my household's at the time of the loss.";
}

}  // namespace

void DrawDeclaration(Pager& pager, const ClaimDetails& details) {
  Canvas& c = pager.canvas();
  const std::string text = DeclarationText(details);
  const double heading_height = c.TextHeight("Declaration", pager.width(), Font::kHeading) + 6;
  const double text_height = c.TextHeight(text, pager.width(), Font::kBody) + 6;
  const std::string& holder = details[DetailField::kHolder];
  const std::string signature = holder.empty() ? "Signature" : "Signature of " + holder;
  // Measured at the width of the signature's line, since a long name wraps below it. "Date" takes
  // one line, so this height covers both captions.
  const double caption_height = c.TextHeight(signature, kSignatureWidth, Font::kSmall);
  // The section stays on one page.
  pager.Room(20 + heading_height + text_height + kLineGap + caption_height + 6);
  // Room may just have begun a new page, where no gap is wanted above the heading. The height
  // asked for includes the gap either way.
  if (!pager.at_top()) pager.y += 20;
  c.Text(pager.left(), pager.y, "Declaration", pager.width(), Font::kHeading);
  pager.y += heading_height;
  c.Text(pager.left(), pager.y, text, pager.width(), Font::kBody);
  // The gap is the blank space to sign in, above the lines.
  pager.y += text_height + kLineGap;
  const double date_left = pager.left() + kSignatureWidth + 40;
  c.Line(pager.left(), pager.y, pager.left() + kSignatureWidth, pager.y, 0.6, kInk);
  c.Line(date_left, pager.y, date_left + kDateWidth, pager.y, 0.6, kInk);
  pager.y += 2;
  c.Text(pager.left(), pager.y, signature, kSignatureWidth, Font::kSmall);
  c.Text(date_left, pager.y, "Date", kDateWidth, Font::kSmall);
  pager.y += caption_height + 6;
}

}  // namespace claim
