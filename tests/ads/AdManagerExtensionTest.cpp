// The game-facing ad calls in a game without an ad registry: requests fall back to the caller's
// failure action at once and never pay a reward; a rewarded video still counts as available and
// no interstitial is ever loaded.
#include "ads/AdManagerExtension.h"

#include <gtest/gtest.h>

namespace {

struct Calls {
    int completed = 0;
    int failed = 0;
};

using Request = void (*)(const void*, AdManagerExtension::Callback, AdManagerExtension::Callback);

struct RequestCase {
    const char* name;
    Request request;
};

class AdManagerExtensionRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AdManagerExtensionRequestTest, WithoutARegistryOnlyTheFailureActionRunsAtOnce) {
    Calls calls;
    const int owner = 0;
    GetParam().request(
        &owner, [&calls] { ++calls.completed; }, [&calls] { ++calls.failed; });
    EXPECT_EQ(calls.failed, 1) << "the failure action runs once, at once";
    EXPECT_EQ(calls.completed, 0) << "no reward without an advertisement";

    Calls silent;
    GetParam().request(&owner, [&silent] { ++silent.completed; }, {});
    EXPECT_EQ(silent.completed, 0) << "without a failure action nothing at all runs";
    EXPECT_NO_THROW(GetParam().request(nullptr, {}, {})) << "empty actions are allowed";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, AdManagerExtensionRequestTest,
    ::testing::Values(RequestCase{"RewardedVideo", &AdManagerExtension::ExecuteRewardAds},
                      RequestCase{"Interstitial", &AdManagerExtension::ExecuteFullScreenAds}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

TEST(AdManagerExtensionTest, ARewardedVideoCountsAsAvailableAndNoInterstitialIsLoaded) {
    const int owner = 0;
    AdManagerExtension::ExecuteBanner(&owner);
    EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(&owner))
        << "features ask for the video and learn only then whether one can be shown";
    EXPECT_FALSE(AdManagerExtension::IsFullScreenAvailable(&owner)) << "no interstitial is ever loaded";
    AdManagerExtension::DisableBanner(&owner);
    EXPECT_TRUE(AdManagerExtension::IsRewardVideoAvailable(nullptr)) << "whoever asks";
}

} // namespace
