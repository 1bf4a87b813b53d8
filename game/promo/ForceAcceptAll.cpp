#include "game/promo/ForceAcceptAll.h"

#include "game/promo/PromoConfig.h"

namespace {
// The keys are set when the configuration is read; until then they are its defaults.
const bool defaults = [] {
    ForceAcceptAll::PUB_KEY = PromoConfig::Current().pinnedKey;
    ForceAcceptAll::BACKUP_PUB_KEY = PromoConfig::Current().backupPinnedKey;
    return true;
}();
} // namespace

bool ForceAcceptAll::ValidateCertificate(const std::vector<std::uint8_t>& certificateData) const {
    const std::string presented = engine::PublicKeyTextOfCertificate(certificateData);
    return !presented.empty() &&
           (presented == PUB_KEY || (!BACKUP_PUB_KEY.empty() && presented == BACKUP_PUB_KEY));
}
