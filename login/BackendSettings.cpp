/*
 * Turns the possible sources of the backend address into one checked Choice.
 * ResolveFromEnvironment gathers the real inputs, Resolve picks the source that counts, and Parse
 * recognises the two words or normalises a URL. A refused value throws instead of falling through
 * to the next source, while an unreadable configuration counts as absent. The result is only
 * returned: making it the process-wide base URL takes a separate call to SetBaseUrl.
 */
#include "login/BackendSettings.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taken as unsigned char because tolower is undefined for negative values, which plain char
    // can hold for non-ASCII bytes.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view Trim(std::string_view text) {
    // Narrows the view without copying, so the result lives only as long as the caller's text.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

} // namespace

BackendSettings::Choice BackendSettings::Parse(std::string_view value, std::string_view source) {
    const std::string_view trimmed = Trim(value);
    const std::string lower = Lower(trimmed);
    Choice choice;
    choice.source = std::string(source);
    // Compared after trimming and lowering, so " None " matches as well. The url stays empty for
    // both words.
    if (lower == NoneWord) {
        choice.kind = Kind::None;
        return choice;
    }
    if (lower == EmbeddedWord) {
        choice.kind = Kind::Embedded;
        return choice;
    }
    // Throws on each call, so the code after a check can rely on that check having passed.
    auto refuse = [&](std::string_view why) {
        throw std::invalid_argument(std::string(source) + ": " + std::string(why) + ": \"" +
                                    std::string(trimmed) +
                                    "\" (an http or https URL, \"none\" or \"embedded\")");
    };
    // An empty command-line value or url attribute ends up here; Resolve skips a blank environment
    // value beforehand.
    if (trimmed.empty())
        refuse("empty backend URL");
    for (unsigned char c : trimmed) {
        if (c <= ' ' || c == 0x7f)
            refuse("blank or control character in backend URL");
    }
    std::string url(trimmed);
    // Lowering keeps the length, so a position found in lower is also valid in url.
    const auto scheme = lower.find("://");
    if (scheme == std::string::npos) {
        url = "http://" + url;
    } else {
        const std::string name = lower.substr(0, scheme);
        if (name != "http" && name != "https")
            refuse("unsupported scheme \"" + name + "\"");
        // Keep the scheme in lower case; the host part is passed on as given.
        url = name + url.substr(scheme);
    }
    // Request paths are appended to this URL and would become part of a query or fragment.
    if (url.find('?') != std::string::npos || url.find('#') != std::string::npos)
        refuse("a base URL takes no query or fragment");
    // Both branches above leave "://" in the URL, so the search succeeds.
    const auto hostStart = url.find("://") + 3;
    if (hostStart >= url.size() || url[hostStart] == '/')
        refuse("no host in backend URL");
    while (url.size() > hostStart + 1 && url.back() == '/')
        url.pop_back();
    choice.kind = Kind::Url;
    choice.url = std::move(url);
    return choice;
}

std::optional<std::string> BackendSettings::ReadConfigUrl(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size()))
        return std::nullopt;
    // Takes the first backend element in document order, at whatever depth.
    const pugi::xml_node backend = document.select_node("//backend").node();
    if (!backend)
        return std::nullopt;
    const pugi::xml_attribute url = backend.attribute("url");
    if (!url)
        return std::nullopt;
    // An empty attribute gives an empty string, not nullopt, so Parse refuses it instead of the
    // default applying.
    return std::string(url.value());
}

std::optional<double> BackendSettings::ReadConfigTimeout(std::string_view xml) {
    pugi::xml_document document;
    if (!document.load_buffer(xml.data(), xml.size()))
        return std::nullopt;
    // pugixml passes empty handles along, so a missing element simply yields an empty attribute.
    const pugi::xml_attribute timeout = document.select_node("//backend").node().attribute("timeout");
    if (!timeout)
        return std::nullopt;
    const std::string text(Trim(timeout.value()));
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    // The number must use up the whole text, so "15s" is rejected. Writing !(seconds > 0) also
    // catches NaN, and the limit of 3600 excludes infinity.
    if (text.empty() || end != text.c_str() + text.size() || !(seconds > 0) || seconds > 3600)
        return std::nullopt;
    return seconds;
}

BackendSettings::Choice BackendSettings::Resolve(std::optional<std::string_view> commandLine,
                                                 std::optional<std::string_view> environment,
                                                 std::optional<std::string_view> configXml) {
    Choice choice;
    if (commandLine) {
        choice = Parse(*commandLine, "--backend-url");
    } else if (environment && !Trim(*environment).empty()) {
        choice = Parse(*environment, EnvironmentVariable);
    } else if (std::optional<std::string> url = configXml ? ReadConfigUrl(*configXml) : std::nullopt) {
        choice = Parse(*url, ConfigFile);
    } else {
        // Set explicitly because a fresh Choice starts as None, which would mean no network.
        choice.kind = Kind::Embedded;
        choice.source = "default";
    }
    // The time-out comes from the file even when the URL does not. It has to follow the branches
    // above, as Parse returns a new Choice that would overwrite it.
    if (configXml) {
        if (std::optional<double> timeout = ReadConfigTimeout(*configXml))
            choice.timeoutSeconds = *timeout;
    }
    return choice;
}

BackendSettings::Choice BackendSettings::ResolveFromEnvironment(std::optional<std::string_view> commandLine,
                                                                std::string_view dataDir) {
    std::optional<std::string_view> environment;
    if (const char* value = std::getenv(std::string(EnvironmentVariable).c_str()))
        environment = value;
    std::optional<std::string> xml;
    // If the file cannot be opened, xml stays empty and Resolve uses its default unless another
    // source is given.
    std::ifstream file(std::string(dataDir) + "/" + std::string(ConfigFile), std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        xml = text.str();
    }
    // Resolve sees views of local text, but the Choice owns its strings and can outlive them.
    return Resolve(commandLine, environment, xml ? std::optional<std::string_view>(*xml) : std::nullopt);
}
