#include "standins/Ads.h"

#include <utility>

#include "standins/HouseAds.h"

namespace platform {
namespace {

std::unique_ptr<MediationAds>& mediationSlot() {
    static std::unique_ptr<MediationAds> ads;
    return ads;
}

std::unique_ptr<DirectAds>& directSlot() {
    static std::unique_ptr<DirectAds> ads;
    return ads;
}

}  // namespace

MediationAds& MediationAds::current() {
    auto& slot = mediationSlot();
    if (!slot) slot = std::make_unique<HouseMediationAds>();
    return *slot;
}

std::unique_ptr<MediationAds> MediationAds::install(std::unique_ptr<MediationAds> ads) {
    return std::exchange(mediationSlot(), std::move(ads));
}

DirectAds& DirectAds::current() {
    auto& slot = directSlot();
    if (!slot) slot = std::make_unique<HouseDirectAds>();
    return *slot;
}

std::unique_ptr<DirectAds> DirectAds::install(std::unique_ptr<DirectAds> ads) {
    return std::exchange(directSlot(), std::move(ads));
}

}  // namespace platform
