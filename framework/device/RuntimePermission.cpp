/*
 * Keeps the callbacks of one open request and hands them the answers. Requests go to the installed
 * platform, whose answers come back later through Deliver; with none installed, the request calls
 * Deliver itself before it returns.
 */
#include "framework/device/RuntimePermission.h"

namespace Kestrel::Framework::Device {

namespace {
// One process-wide slot: a new request overwrites it, and answers still due from an earlier
// request then reach the new callbacks.
RuntimePermission::Callbacks& Open() {
    static RuntimePermission::Callbacks callbacks;
    return callbacks;
}
} // namespace

bool RuntimePermission::HasUserAuthorizedPermission(std::string_view permission) {
    return Front::CallOr(true, &IRuntimePermission::HasUserAuthorizedPermission, permission);
}

void RuntimePermission::RequestUserPermissions(const std::vector<std::string>& permissions,
                                               Callbacks callbacks) {
    // Stored before the platform is asked, so that even an immediate answer finds its callbacks.
    Open() = std::move(callbacks);
    if (IRuntimePermission* platform = Front::Get()) {
        platform->RequestUserPermissions(permissions);
        return;
    }
    for (const std::string& permission : permissions)
        Deliver(permission, Answer::Granted);
}

void RuntimePermission::Deliver(const std::string& permission, Answer answer) {
    // A callback may open the next request: call a copy.
    const Callbacks callbacks = Open();
    const auto& callback = answer == Answer::Granted  ? callbacks.PermissionGranted
                           : answer == Answer::Denied ? callbacks.PermissionDenied
                                                      : callbacks.PermissionDeniedAndDontAskAgain;
    // An empty std::function would throw when called, so a caller may leave out callbacks it does
    // not need.
    if (callback)
        callback(permission);
}

// On false, answer keeps its previous value.
bool RuntimePermission::ParseAnswer(std::string_view text, Answer& answer) {
    if (text == "granted")
        answer = Answer::Granted;
    else if (text == "denied")
        answer = Answer::Denied;
    else if (text == "denied_forever")
        answer = Answer::DeniedAndDontAskAgain;
    else
        return false;
    return true;
}

// The inverse of ParseAnswer; the two must use the same texts, because the simulated plug-in
// writes its results with this one.
const char* RuntimePermission::AnswerName(Answer answer) {
    switch (answer) {
    case Answer::Granted:
        return "granted";
    case Answer::Denied:
        return "denied";
    case Answer::DeniedAndDontAskAgain:
        break;
    }
    return "denied_forever";
}

void RuntimePermission::Reset() {
    Open() = {};
}

} // namespace Kestrel::Framework::Device
