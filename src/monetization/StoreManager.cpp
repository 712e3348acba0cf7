#include "monetization/StoreManager.h"

namespace pomerel {

void StoreManager::PerformIAP(const std::string& productId,
                              std::function<void(bool, const std::string&)> done) {
    if (done) done(false, productId);
}

void StoreManager::RestoreIAP(std::function<void(bool)> done) {
    if (done) done(false);
}

std::string StoreManager::GetLocalizedPrice(const std::string&) const { return {}; }

}  // namespace pomerel
