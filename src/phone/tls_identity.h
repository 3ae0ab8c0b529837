// The server's certificate for --tls: a self-signed one, made on first use
// and kept with its key in one file of the data directory (mode 0600), so
// that a phone which trusted it once meets the same certificate again.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace phone {

struct TlsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct X509Release {
  void operator()(X509* x) const { X509_free(x); }
};
struct KeyRelease {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};

struct TlsIdentity {
  std::unique_ptr<X509, X509Release> certificate;
  std::unique_ptr<EVP_PKEY, KeyRelease> key;
  // The SHA-256 of the certificate, "AB:12:..." as browsers show it.
  std::string fingerprint;
};

// Reads the identity kept at `path`, or makes one there when there is
// none. TlsError (one line) when the file cannot be read or written.
TlsIdentity LoadOrMakeIdentity(const std::string& path);

}  // namespace phone
