/*
 * Builds the backend's request URLs and manages the session state that the login shares with other
 * code. Each URL function pairs one of the replaceable format strings with its values and passes
 * both to FormatUrl, which encodes every value it inserts. The remaining functions read the bound
 * account, mark it banned and store it, or put all the static state back to its defaults.
 */
#include "login/SceneLoader.h"

#include "login/BackendSettings.h"

#include "framework/device/PrefsDataManager.h"
#include "framework/device/PrefsDefine.h"
#include "framework/sdk/AnySDK.h"

namespace {

using Kestrel::Framework::Update::UpdateBindAccountData;
using Kestrel::Framework::Update::UpdateData;

} // namespace

std::string SceneLoader::EscapeQueryValue(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // The unsigned type matters: bytes from 0x80 up would be negative as a signed char, and the
    // shift below would then index outside the table. Each byte is encoded by itself, so a
    // two-byte UTF-8 character such as C3 A9 becomes %C3%A9, and '&' (0x26) becomes %26.
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0x0f]);
        }
    }
    return out;
}

// Copies the format behind the base URL and swaps each {n} for the encoded value at index n. With
// the values 2 and 7, "?action={0}&channelId={1}" becomes "?action=2&channelId=7". Only the values
// are encoded; the format's own '?' and '&' must stay as they are.
std::string SceneLoader::FormatUrl(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out = BackendSettings::BaseUrl();
    const std::string_view* args = values.begin();
    const std::size_t count = values.size();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            // An empty "{}" fails this test and is copied as plain text, as is a brace that is
            // never closed.
            if (close != std::string_view::npos && close > i + 1) {
                std::size_t index = 0;
                bool digits = true;
                for (std::size_t k = i + 1; k < close; ++k) {
                    if (format[k] < '0' || format[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(format[k] - '0');
                }
                // A name that is not a number, or an index beyond the given values, leaves the
                // placeholder in the URL unchanged.
                if (digits && index < count) {
                    out += EscapeQueryValue(args[index]);
                    // Jumps to the closing brace, and the loop's increment steps past it. Inserted
                    // text is not scanned again.
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(c);
    }
    return out;
}

int SceneLoader::ChannelId() {
    return Kestrel::Framework::SDK::AnySDK::Instance().GetChannelId();
}

std::string SceneLoader::UpdateUrl(int dataVersion) {
    // The temporary strings live until the end of this statement, so the views of them in the list
    // stay valid while FormatUrl copies them into its result.
    return FormatUrl(gameUpdateUrlFmt, {std::to_string(dataVersion), std::to_string(ChannelId())});
}

std::string SceneLoader::BindTeamUrl() {
    return FormatUrl(bindTeamUrlFmt, {std::to_string(ACTION_BINDTEAM), std::to_string(ChannelId())});
}

std::string SceneLoader::CheckTeamUrl(std::string_view teamId) {
    return FormatUrl(checkTeamUrlFmt,
                     {std::to_string(ACTION_CHECKTEAM), std::to_string(ChannelId()), teamId});
}

std::string SceneLoader::AccountActionUrl(int action, std::string_view account) {
    // The order of the values is the numbering in the format: here the account is {1} and the
    // channel {2}. A format assigned to the field must keep that numbering.
    return FormatUrl(actAccountUrlFmt, {std::to_string(action), account, std::to_string(ChannelId())});
}

std::string SceneLoader::RetryAccountUrl(std::string_view account, int type, int num) {
    return FormatUrl(retryAccountUrlFmt, {std::to_string(ACTION_RETRY), account, std::to_string(ChannelId()),
                                          std::to_string(type), std::to_string(num)});
}

const std::string& SceneLoader::BoundAccountName() {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::string empty;
    if (!gameUpdateAccountData.account)
        return empty;
    return Kestrel::Framework::Update::ValueOrEmpty(gameUpdateAccountData.account->account);
}

void SceneLoader::StoreAccountBanned() {
    if (!gameUpdateAccountData.account)
        return;
    // The state changes in memory first, because the whole record is then written out from there.
    gameUpdateAccountData.account->state = Kestrel::Framework::Update::Account::STATE_BANNED;
    Kestrel::Framework::Device::PrefsDataManager::WriteData(
        Kestrel::Framework::Device::PrefsDefine::AppBindAccountData, gameUpdateAccountData.ToJson());
}

// Resets memory only; the stored account record is not touched. A new static field must be added
// here too, or its value carries over from one test to the next.
void SceneLoader::ResetSession() {
    gameUpdateUrlFmt = GameUpdateUrlDefault;
    bindTeamUrlFmt = BindTeamUrlDefault;
    checkTeamUrlFmt = CheckTeamUrlDefault;
    actAccountUrlFmt = ActAccountUrlDefault;
    retryAccountUrlFmt = RetryAccountUrlDefault;
    gameUpdateData = UpdateData{};
    gameUpdateAccountData = UpdateBindAccountData{};
    UserLogin = false;
    Updating = false;
    BindTeaming = false;
    CheckTeaming = false;
    CheckingAccountState = false;
    AutoLoginWithRealName = false;
}
