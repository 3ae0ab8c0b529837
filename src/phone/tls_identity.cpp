/*
 * Supplies the server's key and self-signed certificate from one PEM file. LoadOrMakeIdentity
 * opens the path: when nothing is there, Made creates the pair and Keep stores it before it is
 * used; otherwise both are parsed from the file. Either way the fingerprint is computed last, from
 * the certificate in hand.
 */
#include "phone/tls_identity.h"

#include <fcntl.h>
#include <unistd.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "console/durable_file.h"

namespace phone {
namespace {

struct FileClose {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileClose>;

constexpr long kValidDays = 3650;

std::string Fingerprint(X509* certificate) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  X509_digest(certificate, EVP_sha256(), digest, &length);
  std::string out;
  // Room for a colon, two digits and the terminating null. The 32 bytes of a SHA-256 come out as
  // 95 characters: 64 digits and 31 colons.
  char hex[4];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(hex, sizeof hex, i ? ":%02X" : "%02X", digest[i]);
    out += hex;
  }
  return out;
}

TlsIdentity Made() {
  TlsIdentity id;
  id.key.reset(EVP_EC_gen("P-256"));
  id.certificate.reset(X509_new());
  if (!id.key || !id.certificate) throw TlsError("no key could be made for the certificate");
  X509* x = id.certificate.get();
  // The field counts from zero, so 2 means X.509 version 3.
  X509_set_version(x, 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // With the top bit clear the serial is positive and its DER form needs no extra zero byte in
  // front: 0xFF becomes 0x7F.
  serial[0] &= 0x7F;
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(x));
  BN_free(number);
  // Starting a day back lets a phone whose clock runs some hours behind accept the new
  // certificate.
  X509_gmtime_adj(X509_getm_notBefore(x), -24L * 3600);
  X509_gmtime_adj(X509_getm_notAfter(x), kValidDays * 24 * 3600);
  X509_set_pubkey(x, id.key.get());
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("BelongingsBook"), -1, -1,
                             0);
  // The issuer equals the subject because the certificate is signed with its own key. Signing
  // comes last, as the signature covers all the fields set above.
  X509_set_issuer_name(x, name);
  if (X509_sign(x, id.key.get(), EVP_sha256()) == 0) throw TlsError("the certificate could not be signed");
  return id;
}

// The key and certificate as the PEM text the file holds.
std::string PemText(const TlsIdentity& id) {
  std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
  if (!memory || PEM_write_bio_PrivateKey(memory.get(), id.key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1 ||
      PEM_write_bio_X509(memory.get(), id.certificate.get()) != 1)
    throw TlsError("the key and certificate could not be written out");
  char* bytes = nullptr;
  const long size = BIO_get_mem_data(memory.get(), &bytes);
  std::string text(bytes, static_cast<std::size_t>(size));
  // bytes points into the BIO's own buffer, which holds the private key in the clear. The copy in
  // text is left for Keep to wipe.
  OPENSSL_cleanse(bytes, static_cast<std::size_t>(size));
  return text;
}

// Written whole beside its name and only then given it, so a run stopped
// half-way leaves no torn key that the next start would refuse; the name
// is never replaced, so a key the phones already trust is never lost.
void Keep(const TlsIdentity& id, const std::string& path) {
  std::string text = PemText(id);
  try {
    console::StagedFile staged(path);
    staged.Write(text);
    staged.Sync();
    OPENSSL_cleanse(text.data(), text.size());
    if (!console::RenameNoReplace(staged.path(), path))
      throw TlsError(path + " was made by another run meanwhile; start again to use it");
    // The new name survives a power loss only once the folder itself is synced.
    console::SyncFolder(console::FolderOf(path));
  } catch (const console::FileWriteError& failure) {
    OPENSSL_cleanse(text.data(), text.size());
    throw TlsError(path + " cannot be made: " + failure.reason());
  }
}

}  // namespace

TlsIdentity LoadOrMakeIdentity(const std::string& path) {
  // With O_NOFOLLOW a symbolic link at this name fails with an error other than ENOENT, so it is
  // reported and no new identity is made.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) throw TlsError(path + " cannot be read: " + std::strerror(errno));
  TlsIdentity id;
  if (fd < 0) {
    id = Made();
    Keep(id, path);
  } else {
    File file(::fdopen(fd, "r"));
    // fdopen takes over the descriptor only when it succeeds; on failure it still has to be closed
    // by hand.
    if (!file) {
      ::close(fd);
      throw TlsError(path + " cannot be read");
    }
    // The key must be read first, as PemText writes it first: the PEM reader skips blocks of other
    // kinds, so asking for the certificate first would run past the key.
    id.key.reset(PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr));
    id.certificate.reset(PEM_read_X509(file.get(), nullptr, nullptr, nullptr));
    if (!id.key || !id.certificate) throw TlsError(path + " holds no key and certificate (remove it to make new ones)");
  }
  id.fingerprint = Fingerprint(id.certificate.get());
  return id;
}

}  // namespace phone
