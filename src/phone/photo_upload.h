// One upload of photos to an entry, as its multipart parts arrive: every
// photo goes to the attachment store as it comes (never held in memory),
// and the upload is all or none: a part refused (not a photo by its
// content, above the store's limit, a form without the session's
// anti-forgery token in front of its photos) leaves none of its photos.
//
// The catalog's lock is not needed: the photos touch only the attachment
// folder. The entry must be saved or marked deleted when the upload starts
// and again when its photos are kept; a deleted mark keeps an entry's
// attachments, so a KARDO that marks the entry deleted meanwhile loses
// nothing and leaves nothing astray. Two uploads to one entry at once are
// both kept, under distinct names (the store never renames over a name).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "attachments/attachment_store.h"

namespace phone {

// Photos one upload may carry.
inline constexpr std::size_t kMaxPhotosPerUpload = 20;
// The form fields of an upload.
inline constexpr const char* kFormTokenField = "form_token";
inline constexpr const char* kPhotoField = "photo";

struct UploadOutcome {
  int status = 200;     // the HTTP status the answer carries
  std::string message;  // for a refusal: one line, for the page
  std::vector<std::string> stored;  // the names the photos were kept under, in order
};

class PhotoUpload {
 public:
  // `token_ok` tells whether an anti-forgery token is the session's;
  // `header_token` is the one the request's header carried ("" for none).
  // `folders` is taken while an entry's folder may be made or removed.
  PhotoUpload(attachments::AttachmentStore& store, std::uint32_t entry, attachments::EntryHeld held,
              std::function<bool(const std::string&)> token_ok, const std::string& header_token, std::mutex& folders);
  ~PhotoUpload();

  // A part begins; false refuses the upload (outcome() says why).
  bool StartPart(const std::string& field, const std::string& filename);
  // Bytes of the current part; false refuses the upload.
  bool Data(const char* data, std::size_t size);
  // The body is through: the photos are checked and kept, or none is.
  UploadOutcome Finish();
  // The upload ended without a whole body (the reader gave up).
  UploadOutcome Broken();

  const UploadOutcome& outcome() const { return outcome_; }

 private:
  bool Refuse(int status, const std::string& message);
  bool FinishPart();
  void DropAll();

  attachments::AttachmentStore& store_;
  std::uint32_t entry_;
  attachments::EntryHeld held_;
  std::function<bool(const std::string&)> token_ok_;
  bool trusted_;
  std::mutex& folders_;

  enum class Part { kNone, kToken, kPhoto } part_ = Part::kNone;
  std::string token_;
  std::string head_;  // the first bytes of the photo, until its type is known
  std::string filename_;
  std::vector<std::unique_ptr<attachments::IncomingAttachment>> photos_;
  UploadOutcome outcome_;
  bool refused_ = false;
};

}  // namespace phone
