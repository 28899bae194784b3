/*
 * Sets up the native crash capture, the terminate handler and the persistent exception reporter,
 * and can plant a component that fails on purpose to exercise them.
 */
#include "app/CrashReporting.h"

#include "engine/log/Exception.h"
#include "engine/log/UnhandledExceptions.h"
#include "engine/resources/Application.h"
#include "engine/scene/GameObject.h"
#include "report/NativeCrashCapture.h"
#include "report/ReportExceptionBusiness.h"

namespace {

class DebugCrash : public Engine::Component {
public:
    bool native = false;
    void Update() override {
        if (m_Done)
            return;
        // Set before the failure, since the throw leaves Update at once; set afterwards it would
        // never be reached and each frame would throw again.
        m_Done = true;
        if (native)
            NativeCrashCapture::CrashForTest();
        throw Engine::InvalidOperationException("debug crash requested");
    }

private:
    bool m_Done = false;
};

} // namespace

void CrashReporting::InstallCapture() {
    NativeCrashCapture::Install(NativeCrashCapture::DefaultFolder(), Engine::Application::version());
    Engine::UnhandledExceptions::InstallTerminateHandler();
}

void CrashReporting::CreateReporter() {
    Engine::GameObject* reporter = Engine::GameObject::Create("ReportExceptionBusiness");
    Engine::Object::DontDestroyOnLoad(reporter);
    reporter->AddComponent<ReportExceptionBusiness>();
}

void CrashReporting::ArmDebugCrash(std::string_view kind) {
    Engine::GameObject* trigger = Engine::GameObject::Create("DebugCrash");
    Engine::Object::DontDestroyOnLoad(trigger);
    // `native` is filled in after the component exists, which is early enough because only Update
    // reads it. A kind other than "native" leads to the exception.
    if (auto* crash = trigger->AddComponent<DebugCrash>())
        crash->native = kind == "native";
}
