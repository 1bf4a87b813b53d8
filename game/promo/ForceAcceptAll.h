#pragma once

#include "engine/net/key_pin.h"

#include <string>

// The certificate check attached to every promotion request: the server is accepted exactly when its
// key, as upper-case hex of its DER encoding, equals PUB_KEY or, while the key is being rotated,
// BACKUP_PUB_KEY. Both handlers use this one class (each names it as its own nested type).
class ForceAcceptAll : public engine::CertificateCheck {
  public:
    static inline std::string PUB_KEY;
    static inline std::string BACKUP_PUB_KEY;

    bool ValidateCertificate(const std::vector<std::uint8_t>& certificateData) const override;
};
