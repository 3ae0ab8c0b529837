/*
 * Turns a multipart body, fed in pieces, into kept attachments or one refusal. StartPart closes
 * the previous part through FinishPart before it opens the next, Data feeds the open part, and
 * Finish or Broken ends the upload. Photos stream into the store's incoming attachments and are
 * kept only in Finish. The first refusal sets refused_ and fixes the outcome; StartPart and Data
 * return false from then on.
 */
#include "phone/photo_upload.h"

#include "attachments/content_type.h"
#include "console/terminal_text.h"
#include "attachments/safe_name.h"

namespace phone {
namespace {

constexpr std::size_t kMaxTokenBytes = 128;

std::string Shown(const std::string& filename) { return console::TerminalSafe(attachments::SafeName(filename)); }

}  // namespace

// Members are initialised in the order the header declares them, so token_ok_ is set before
// trusted_ calls it. A missing or wrong header token refuses nothing yet, since a form part may
// still bring the right one.
PhotoUpload::PhotoUpload(attachments::AttachmentStore& store, std::uint32_t entry, attachments::EntryHeld held,
                         std::function<bool(const std::string&)> token_ok, const std::string& header_token,
                         std::mutex& folders)
    : store_(store), entry_(entry), held_(std::move(held)), token_ok_(std::move(token_ok)),
      trusted_(!header_token.empty() && token_ok_(header_token)), folders_(folders) {}

PhotoUpload::~PhotoUpload() { DropAll(); }

// Locks folders_ itself, and std::mutex is not recursive, so no caller may hold it here.
void PhotoUpload::DropAll() {
  std::lock_guard turn(folders_);
  photos_.clear();
}

// Keeps the status and message of the first refusal only, and returns false so that callers can
// pass it straight on.
bool PhotoUpload::Refuse(int status, const std::string& message) {
  if (!refused_) {
    refused_ = true;
    outcome_ = UploadOutcome{status, message, {}};
  }
  DropAll();
  return false;
}

bool PhotoUpload::StartPart(const std::string& field, const std::string& filename) {
  if (refused_) return false;
  if (!FinishPart()) return false;
  if (field == kFormTokenField) {
    part_ = Part::kToken;
    token_.clear();
    return true;
  }
  if (field != kPhotoField) return Refuse(400, "the upload holds a part the page never sends");
  if (!trusted_) return Refuse(403, "the form is not this session's (reload the page)");
  // Counts the photos already begun: with 19 the twentieth is let in, with 20 the next part is
  // refused.
  if (photos_.size() >= kMaxPhotosPerUpload)
    return Refuse(413, "at most " + std::to_string(kMaxPhotosPerUpload) + " photos at once");
  part_ = Part::kPhoto;
  head_.clear();
  filename_ = filename.empty() ? "photo" : filename;
  try {
    // The guard lives inside the try block, so it is released before the catch clause calls
    // Refuse, whose DropAll locks folders_ again.
    std::lock_guard turn(folders_);
    photos_.push_back(store_.Receive(entry_, filename_, held_));
  } catch (const attachments::AttachmentError& error) {
    const bool gone = error.kind() == attachments::AttachmentError::Kind::kNoSuchEntry;
    return Refuse(gone ? 404 : 500, error.what());
  }
  return true;
}

bool PhotoUpload::Data(const char* data, std::size_t size) {
  if (refused_) return false;
  if (part_ == Part::kToken) {
    token_.append(data, size);
    if (token_.size() > kMaxTokenBytes) return Refuse(403, "the form is not this session's (reload the page)");
    return true;
  }
  if (part_ != Part::kPhoto) return Refuse(400, "the upload holds a part the page never sends");
  try {
    // Pieces may be of any size, so head_ takes only the bytes it still lacks. The type is checked
    // in the one call that fills it, before that call's bytes are written.
    if (head_.size() < attachments::kTypeProbeBytes) {
      head_.append(data, std::min(size, attachments::kTypeProbeBytes - head_.size()));
      if (head_.size() == attachments::kTypeProbeBytes && !IsPhotoType(attachments::TypeOfContent(
                                                               reinterpret_cast<const std::uint8_t*>(head_.data()),
                                                               head_.size())))
        return Refuse(415, Shown(filename_) + " is not a photo (JPEG or PNG); nothing was added");
    }
    photos_.back()->Write(reinterpret_cast<const std::uint8_t*>(data), size);
  } catch (const attachments::AttachmentError& error) {
    const bool large = error.kind() == attachments::AttachmentError::Kind::kTooLarge;
    return Refuse(large ? 413 : 500, std::string(error.what()) + "; nothing was added");
  }
  return true;
}

// The part just through: a token is checked, a photo must be one.
bool PhotoUpload::FinishPart() {
  const Part ended = part_;
  part_ = Part::kNone;
  if (ended == Part::kToken) {
    if (!token_ok_(token_)) return Refuse(403, "the form is not this session's (reload the page)");
    trusted_ = true;
  }
  // Data checks the type only once head_ is full, so a shorter photo, an empty one included, is
  // still unchecked here and is refused.
  if (ended == Part::kPhoto && head_.size() < attachments::kTypeProbeBytes)
    return Refuse(415, Shown(filename_) + " is not a photo (JPEG or PNG); nothing was added");
  return true;
}

UploadOutcome PhotoUpload::Finish() {
  if (refused_ || !FinishPart()) return outcome_;
  if (photos_.empty()) {
    Refuse(400, "the upload holds no photo");
    return outcome_;
  }
  if (!held_(entry_)) {
    Refuse(404, "entry " + std::to_string(entry_) + " holds no saved or deleted entry now; nothing was added");
    return outcome_;
  }
  std::vector<std::string> kept;
  try {
    // If the third Keep throws, kept holds the first two names, and those are what the handler
    // detaches.
    for (auto& photo : photos_) kept.push_back(photo->Keep());
  } catch (const attachments::AttachmentError& error) {
    // All or none: the photos this upload kept go again.
    for (const std::string& name : kept) {
      try {
        store_.Detach(entry_, name);
      } catch (const attachments::AttachmentError&) {
        // Reported below with the first failure; the folder stays as it is.
      }
    }
    Refuse(500, std::string(error.what()) + "; nothing was added");
    return outcome_;
  }
  DropAll();
  outcome_ = UploadOutcome{200, {}, std::move(kept)};
  return outcome_;
}

UploadOutcome PhotoUpload::Broken() {
  if (!refused_) Refuse(400, "the upload was cut off; nothing was added");
  return outcome_;
}

}  // namespace phone
