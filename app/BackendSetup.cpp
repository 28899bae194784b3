/*
 * Settles which backend the game uses and hands its base URL and time-out to the request code. For
 * the embedded kind it also starts a server in this process and owns it until Uninstall. A refused
 * choice or a failed server start comes back as false with a text in `error`.
 */
#include "app/BackendSetup.h"

#include "login/BackendSettings.h"
#include "login/WebRequestWrapper.h"

#include "engine/log/Debug.h"
#include "engine/platform/AppPaths.h"
#include "engine/resources/Application.h"
#include "server/BackendServer.h"

#include <memory>
#include <stdexcept>

namespace {
// Null unless Install has started the embedded server.
std::unique_ptr<DevBackend::BackendServer> g_Embedded;
}

bool BackendSetup::Install(const std::optional<std::string>& commandLine, std::string& error) {
    const std::string dataDir = Engine::Application::dataPath().string();
    BackendSettings::Choice choice;
    try {
        choice = BackendSettings::ResolveFromEnvironment(
            commandLine ? std::optional<std::string_view>(*commandLine) : std::nullopt, dataDir);
    } catch (const std::invalid_argument& e) {
        error = e.what();
        return false;
    }
    // Set before the kinds part, so the time-out holds for each of them.
    WebRequestWrapper::SetTimeoutSeconds(choice.timeoutSeconds);
    switch (choice.kind) {
    case BackendSettings::Kind::None:
        BackendSettings::SetBaseUrl({});
        Engine::Debug::Log("backend: none (no network)");
        return true;
    case BackendSettings::Kind::Url:
        BackendSettings::SetBaseUrl(choice.url);
        Engine::Debug::Log("backend: " + choice.url + " (from " + choice.source + ")");
        return true;
    case BackendSettings::Kind::Embedded:
        break;
    }
    DevBackend::ServerOptions options;
    // Port 0 lets the system pick a free port, so the address is known only once the server runs.
    options.port = 0;
    options.dataDir = Engine::AppPaths::PersistentDataPath() / "backend";
    options.configFile = std::filesystem::path(dataDir) / "backend" / "config.json";
    options.log = [](std::string_view line) { Engine::Debug::Log("backend: " + std::string(line)); };
    try {
        g_Embedded = std::make_unique<DevBackend::BackendServer>(options);
        g_Embedded->Start();
    } catch (const std::exception& e) {
        // Start can throw after the constructor has succeeded; this drops the server that was
        // built but does not run.
        g_Embedded.reset();
        error = std::string("embedded backend: ") + e.what();
        return false;
    }
    // Asked for after Start, when the port has been chosen.
    BackendSettings::SetBaseUrl(g_Embedded->BaseUrl());
    return true;
}

void BackendSetup::Uninstall() {
    // Does nothing when no embedded server was started.
    g_Embedded.reset();
}
