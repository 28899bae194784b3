#pragma once
// What the ad side reads and sends through the login layer's session: the current update record
// and account record, the account reports to the backend and the retry queue. Kept in one place
// so the ad manager and the strategy speak of "the bound account" in one way.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace AdSession {

// The account record holds an account name (accounts exist only in the offline version).
bool HasAccount();
std::string AccountName();
// The record's banner seconds per day and seconds between rewarded videos; nothing without a
// record.
std::optional<int> BannerLife();
std::optional<int> RvInterval();
// Marks the current account banned (state 2) and stores the whole record.
void MarkAccountBanned();

// The slot interval of the update record: the offline one in the offline version.
int SlotIntervalSeconds();

// GET the account action (SceneLoader::ACTION_*) for the current account and the SDK's channel.
using TextCallback = std::function<void(std::string_view)>;
void SendAccountAction(int action, TextCallback onSuccess, TextCallback onError);

// The retry queue (SceneLoader::RETRY_*), and its per-frame tick.
void AddRetry(int type);
void TickRetry(float elapseTime);

// Whether an account reply means success (an UpdateCode with code 0); false for anything else.
bool IsAcceptedReply(std::string_view body);

// The numbers of the backend (SceneLoader's constants).
inline constexpr int ACTION_BANACCOUNT = 3;
inline constexpr int ACTION_VIEWAD = 4;
inline constexpr int ACTION_20001 = 5;
inline constexpr int RETRY_BAN = 1;
inline constexpr int RETRY_VIEWAD = 2;
inline constexpr int RETRY_20001 = 3;

} // namespace AdSession
