#pragma once
// The build's behaviour switches read at start-up from the packaged "XML/DefineConfig.xml"
// (format: data/XML/README.md). LoadData, a timed sequence the start-up flow waits for, fetches
// the file with the engine's web request, keeps every `define` entry as a named boolean and
// then publishes SupportPM, SupportOfflineVersion and SupportRealName.
//
// The switches are false until a load completes. A missing or unreadable file is logged
// ("Error loading XML file: " + the request's error) and leaves them false. A file that is not
// well-formed XML, or has a `define` without a "name" attribute, is logged as an error and
// changes nothing: the switches keep their values and no entry is kept; the sequence still
// ends normally, so the start-up flow goes on.
//
// Overrides (the command line's --define KEY=VALUE, tests) win over the file's entries in
// HasDefine and so in the published switches; they stay for the process until cleared.
#include "framework/util/TSingleton.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sequence/Sequence.h"

namespace Engine {
class HttpClient;
}

namespace Kestrel::Framework::Setting {

class DefineConfigMgr : public Utility::TSingleton<DefineConfigMgr> {
public:
    static constexpr std::string_view ConfigFile = "XML/DefineConfig.xml";

    // Loading: fetch, parse, publish. Runs until the fetch has completed.
    Engine::Sequence LoadData();

    // The loaded value of a define, or defaultValue when the name was not in the file.
    bool HasDefine(std::string_view define, bool defaultValue) const;

    // The published switches.
    static bool SupportPM() { return s_SupportPM; }
    static bool SupportOfflineVersion() { return s_SupportOfflineVersion; }
    static bool SupportRealName() { return s_SupportRealName; }

    // The entries of one document; nothing when it is malformed (`error` then says why).
    static std::optional<std::map<std::string, bool, std::less<>>> ParseDefines(std::string_view xml,
                                                                                std::string* error);
    // Boolean text as the file writes it: "true"/"false" in any case, surrounding spaces allowed.
    static std::optional<bool> ParseBool(std::string_view text);

    // Overrides of single defines.
    static void SetOverride(std::string_view define, bool value);
    static void ClearOverrides();

    // The client the fetch goes through (the engine's own by default; tests use their own).
    void SetHttpClient(Engine::HttpClient* client) { m_client = client; }
    // Back to "not loaded": every switch false, no entry (tests).
    static void ResetSwitches();

private:
    friend class Utility::TSingleton<DefineConfigMgr>;
    DefineConfigMgr() = default;

    void Publish();

    std::map<std::string, bool, std::less<>> mDefineDictionary;
    Engine::HttpClient* m_client = nullptr;

    static std::map<std::string, bool, std::less<>>& Overrides();

    static inline bool s_SupportPM = false;
    static inline bool s_SupportOfflineVersion = false;
    static inline bool s_SupportRealName = false;
};

} // namespace Kestrel::Framework::Setting
