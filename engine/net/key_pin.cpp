/*
 * Turns a server's public key into hexadecimal text and compares it with the pinned texts. The
 * same encoding is used for the key shown in a response and for the comparison, so the two can be
 * matched by eye. A certificate or key that cannot be read becomes an empty text, which is never
 * accepted.
 */
#include "engine/net/key_pin.h"

#include <algorithm>
#include <openssl/evp.h>
#include <openssl/x509.h>

namespace engine {
namespace {

// Lower-case digits are refused because pins are compared as exact text, and PublicKeyText writes
// upper case only.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string PublicKeyText(X509* certificate) {
    EVP_PKEY* key = certificate ? X509_get0_pubkey(certificate) : nullptr;
    if (!key) return {};
    unsigned char* der = nullptr;
    const int length = i2d_PublicKey(key, &der); // RSA: the PKCS#1 RSAPublicKey structure
    if (length <= 0) return {};
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(std::size_t(length) * 2);
    // Two digits a byte, high half first: 0x3A becomes "3" then "A".
    for (int i = 0; i < length; ++i) {
        text.push_back(kHexDigits[der[i] >> 4]);
        text.push_back(kHexDigits[der[i] & 0xF]);
    }
    OPENSSL_free(der);
    return text;
}

std::string PublicKeyTextOfCertificate(const std::vector<std::uint8_t>& certificateData) {
    // d2i_X509 advances the pointer it is given, so it gets a copy. It returns null for unreadable
    // data, which PublicKeyText and X509_free both accept.
    const unsigned char* cursor = certificateData.data();
    X509* certificate = d2i_X509(nullptr, &cursor, long(certificateData.size()));
    std::string text = PublicKeyText(certificate);
    X509_free(certificate);
    return text;
}

Result<> IsPinText(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0)
        return Fail("a pinned key must be an even, non-zero number of hexadecimal digits");
    if (!std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0; }))
        return Fail("a pinned key must be upper-case hexadecimal digits (0-9, A-F)");
    std::vector<unsigned char> der(text.size() / 2);
    for (std::size_t i = 0; i < der.size(); ++i)
        der[i] = static_cast<unsigned char>(hexValue(text[2 * i]) * 16 + hexValue(text[2 * i + 1]));
    const unsigned char* cursor = der.data();
    EVP_PKEY* key = d2i_PublicKey(EVP_PKEY_RSA, nullptr, &cursor, long(der.size()));
    // The parser stops at the end of the key structure, so a cursor short of the end means extra
    // bytes follow it. Such a pin could never equal a presented key.
    const bool whole = key && cursor == der.data() + der.size();
    EVP_PKEY_free(key);
    if (!whole)
        return Fail("a pinned key must be the DER encoding of an RSA public key (PKCS#1 RSAPublicKey)");
    return Ok();
}

bool PinnedKeyCheck::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) const {
    const std::string presented = PublicKeyTextOfCertificate(certificateData);
    // Without the empty test, an unreadable certificate would match an empty string among the
    // pins.
    return !presented.empty() && std::find(pins_.begin(), pins_.end(), presented) != pins_.end();
}

} // namespace engine
