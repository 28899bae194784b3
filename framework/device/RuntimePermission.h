#pragma once
// The platform's runtime-permission request (Android permissions by name, such as
// "android.permission.READ_PHONE_STATE"): whether a permission is granted, and a request for
// several at once that answers each one through one of three callbacks - granted, denied, or
// denied with the request never to be asked again.
//
// The platform side installs an IRuntimePermission (the simulated plug-in does on the desktop);
// with none installed every permission counts as granted and a request answers "granted" at
// once, as on a platform without runtime permissions. Answers that arrive as plug-in messages
// go through Deliver, which finds the callbacks of the open request. Main thread only.
#include "framework/interface/Front.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrel::Framework::Device {

class IRuntimePermission {
public:
    virtual ~IRuntimePermission() = default;
    virtual bool HasUserAuthorizedPermission(std::string_view permission) = 0;
    // Asks for the permissions; each answer comes back through RuntimePermission::Deliver.
    virtual void RequestUserPermissions(const std::vector<std::string>& permissions) = 0;
};

class RuntimePermission {
public:
    RuntimePermission() = delete;

    enum class Answer { Granted, Denied, DeniedAndDontAskAgain };
    struct Callbacks {
        std::function<void(const std::string&)> PermissionGranted;
        std::function<void(const std::string&)> PermissionDenied;
        std::function<void(const std::string&)> PermissionDeniedAndDontAskAgain;
    };
    using Front = Interface::Front<IRuntimePermission>;

    static bool HasUserAuthorizedPermission(std::string_view permission);
    // Replaces the callbacks of an earlier open request.
    static void RequestUserPermissions(const std::vector<std::string>& permissions, Callbacks callbacks);

    // One answer of the platform: the matching callback of the open request.
    static void Deliver(const std::string& permission, Answer answer);
    // "granted", "denied", "denied_forever"; false for anything else.
    static bool ParseAnswer(std::string_view text, Answer& answer);
    static const char* AnswerName(Answer answer);

    // Forgets the open request (tests).
    static void Reset();
};

} // namespace Kestrel::Framework::Device
