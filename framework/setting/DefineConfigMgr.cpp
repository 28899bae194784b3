/*
 * Turns an XML file of named booleans into a lookup table and three static switches. LoadData
 * fetches the file, ParseDefines builds a fresh map from its text, and Publish copies three
 * lookups into the statics. Those statics are snapshots: an override set or cleared later shows in
 * HasDefine at once but reaches them only at the next Publish. Overrides are shared by the whole
 * process, while loaded entries belong to the instance.
 */
#include "framework/setting/DefineConfigMgr.h"

#include "engine/log/Debug.h"
#include "engine/net/HttpClient.h"
#include "engine/net/WebRequest.h"
#include "framework/setting/FileManager.h"

#include <pugixml.hpp>

#include <cctype>

namespace Kestrel::Framework::Setting {

Engine::Sequence DefineConfigMgr::LoadData() {
    // Emptied before the fetch, so until it completes HasDefine answers from overrides and
    // defaults while the statics still hold their earlier values.
    mDefineDictionary.clear();
    const std::string location = FileManager::Instance().GetIFSWorkPath(ConfigFile);
    Engine::WebRequest request(location, m_client != nullptr ? *m_client : Engine::HttpClient::Main());
    request.SendWebRequest();
    // The request lives in the coroutine frame, so the captured reference stays valid across
    // suspensions.
    co_await Engine::WaitUntil([&request] { return request.IsDone(); });

    if (request.Result() == Engine::HttpResult::Success) {
        std::string problem;
        auto defines = ParseDefines(request.Text(), &problem);
        if (!defines) {
            // Nothing is taken from a broken file, and the switches stay as they are.
            Engine::Debug::LogError(location + ": " + problem);
            co_return;
        }
        mDefineDictionary = std::move(*defines);
    } else {
        Engine::Debug::LogError("Error loading XML file: " + request.Error());
    }
    // Also reached after a failed fetch; the map is then empty, so each switch becomes false
    // unless overridden.
    Publish();
}

bool DefineConfigMgr::HasDefine(std::string_view define, bool defaultValue) const {
    if (auto forced = Overrides().find(define); forced != Overrides().end())
        return forced->second;
    auto it = mDefineDictionary.find(define);
    return it == mDefineDictionary.end() ? defaultValue : it->second;
}

std::optional<std::map<std::string, bool, std::less<>>> DefineConfigMgr::ParseDefines(std::string_view xml,
                                                                                      std::string* error) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error)
            *error = std::string("not well-formed XML at offset ") + std::to_string(parsed.offset) + ": " +
                     parsed.description();
        return std::nullopt;
    }
    std::map<std::string, bool, std::less<>> defines;
    int index = 0;
    // The XPath matches at any depth, so the nesting of the entries does not matter.
    for (const pugi::xpath_node& found : document.select_nodes("//define")) {
        const pugi::xml_node node = found.node();
        const pugi::xml_attribute name = node.attribute("name");
        if (!name) {
            if (error)
                *error = "define[" + std::to_string(index) + "] (offset " +
                         std::to_string(node.offset_debug()) + "): no \"name\" attribute";
            return std::nullopt;
        }
        // Counted before the skip below, so skipped entries keep their place: a nameless third
        // element is reported as define[2].
        ++index;
        const std::optional<bool> value = ParseBool(node.attribute("value").value());
        // An absent value attribute reads as empty text in pugixml, so it is skipped like any
        // non-boolean value rather than failing the file.
        if (*name.value() == '\0' || !value)
            continue;
        // With duplicate names the last usable entry wins.
        defines.insert_or_assign(name.value(), *value);
    }
    return defines;
}

std::optional<bool> DefineConfigMgr::ParseBool(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '\0'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    auto equalsIgnoreCase = [text](std::string_view word) {
        if (text.size() != word.size())
            return false;
        for (size_t i = 0; i < word.size(); ++i) {
            // Only the text is lowered, so the word passed in must be lower case already.
            if (std::tolower(static_cast<unsigned char>(text[i])) != word[i])
                return false;
        }
        return true;
    };
    if (equalsIgnoreCase("true"))
        return true;
    if (equalsIgnoreCase("false"))
        return false;
    return std::nullopt;
}

std::map<std::string, bool, std::less<>>& DefineConfigMgr::Overrides() {
    static std::map<std::string, bool, std::less<>> overrides;
    return overrides;
}

void DefineConfigMgr::SetOverride(std::string_view define, bool value) {
    Overrides().insert_or_assign(std::string(define), value);
}

void DefineConfigMgr::ClearOverrides() {
    Overrides().clear();
}

void DefineConfigMgr::ResetSwitches() {
    s_SupportPM = false;
    s_SupportOfflineVersion = false;
    s_SupportRealName = false;
    // Checked first so that a reset does not ask for an instance when none exists. Overrides
    // survive a reset.
    if (HasInstance())
        Instance().mDefineDictionary.clear();
}

void DefineConfigMgr::Publish() {
    s_SupportPM = HasDefine("SupportPM", false);
    s_SupportOfflineVersion = HasDefine("SupportOfflineVersion", false);
    s_SupportRealName = HasDefine("SupportRealName", false);
}

} // namespace Kestrel::Framework::Setting
