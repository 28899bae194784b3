#pragma once
// Where the backend is: the base URL every request path is appended to. Chosen at start-up, the
// first that is given wins:
//   1. the command line's --backend-url URL;
//   2. the environment variable MERGE_RALLY_BACKEND_URL;
//   3. the shipped configuration "XML/Backend.xml" (<backend url="..."/>, format: data/XML).
// Two words instead of a URL: "none" runs without network (every request fails at once with
// "No backend configured"), "embedded" asks the game to run the development backend in-process
// on a free loopback port and use that (the shipped default).
//
// A URL without a scheme gets http://; http and https are accepted, anything else refused.
// Trailing slashes are dropped, since the request paths begin with one.
//
// The same file's timeout attribute gives the request time-out (WebRequestWrapper), 15 s when
// absent.
#include <optional>
#include <string>
#include <string_view>

class BackendSettings {
public:
    BackendSettings() = delete;

    static constexpr std::string_view EnvironmentVariable = "MERGE_RALLY_BACKEND_URL";
    static constexpr std::string_view ConfigFile = "XML/Backend.xml";
    static constexpr std::string_view NoneWord = "none";
    static constexpr std::string_view EmbeddedWord = "embedded";

    enum class Kind { Url, None, Embedded };
    struct Choice {
        Kind kind = Kind::None;
        std::string url;              // for Kind::Url: normalised base URL
        std::string source;           // "--backend-url", the variable's name or the file, for messages
        double timeoutSeconds = 15.0; // the request time-out: the file's timeout attribute
    };

    // Resolution in the order above. `commandLine`/`environment` are nullopt when not given; an
    // empty environment value counts as not given. `configXml` is the text of the shipped file
    // (nullopt or unreadable: "embedded"). Throws std::invalid_argument for a value that is
    // neither a word nor an http(s) URL, naming where it came from.
    static Choice Resolve(std::optional<std::string_view> commandLine,
                          std::optional<std::string_view> environment,
                          std::optional<std::string_view> configXml);
    // Resolve with the real environment and the packaged file below `dataDir`.
    static Choice ResolveFromEnvironment(std::optional<std::string_view> commandLine,
                                         std::string_view dataDir);

    // One value: a word or a URL, normalised; throws std::invalid_argument when refused.
    static Choice Parse(std::string_view value, std::string_view source);
    // The url attribute of the configuration's <backend> element, nullopt when absent/bad.
    static std::optional<std::string> ReadConfigUrl(std::string_view xml);
    // Its timeout attribute (seconds, > 0), nullopt when absent or not a positive number.
    static std::optional<double> ReadConfigTimeout(std::string_view xml);

    // The base URL in force for this process ("" means no network).
    static const std::string& BaseUrl() { return s_baseUrl; }
    static void SetBaseUrl(std::string url) { s_baseUrl = std::move(url); }

private:
    static inline std::string s_baseUrl;
};
