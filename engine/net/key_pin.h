#pragma once

#include "engine/core/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

typedef struct x509_st X509;

namespace engine {

// The hook that decides, during the TLS handshake, whether the server is the one we mean to talk to.
// It replaces the certificate-authority check: a request with a check attached is accepted exactly
// when ValidateCertificate accepts the server's leaf certificate. It runs on the network thread, so it
// may only read state that does not change while requests are in flight.
class CertificateCheck {
  public:
    virtual ~CertificateCheck() = default;
    virtual bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) const = 0;
};

// A server key is pinned as the upper-case hexadecimal text of its public key's DER encoding: for an
// RSA key the PKCS#1 RSAPublicKey structure (540 characters for a 2048-bit key), not the longer
// SubjectPublicKeyInfo. Empty when the certificate has no readable key.
std::string PublicKeyText(X509* certificate);
std::string PublicKeyTextOfCertificate(const std::vector<std::uint8_t>& certificateData);

// Whether `text` is a usable pin: upper-case hexadecimal that decodes to a DER RSA public key. A
// refusal says what is wrong.
Result<> IsPinText(std::string_view text);

// Accepts a server whose key text equals one of the pins (exact, case-sensitive comparison): the key
// in use and, while it is being rotated, its successor.
class PinnedKeyCheck : public CertificateCheck {
  public:
    explicit PinnedKeyCheck(std::vector<std::string> pins) : pins_(std::move(pins)) {}
    bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) const override;

  private:
    std::vector<std::string> pins_;
};

} // namespace engine
