// Where the backend is: command line, then environment, then the shipped file.
#include "login/BackendSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Kind = BackendSettings::Kind;

// The trailing slash and the 4.5 are deliberate test values: the slash must be gone from the
// resolved URL, and 4.5 differs from the default of 15, so it can only have come from this text.
constexpr std::string_view kFileUrl =
    R"(<config><backend url="http://file.example:8080/" timeout="4.5"/></config>)";

// One row of the table below. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores. nullopt means the source was not given, which is a different
// input from an empty string. The views point at string literals or kFileUrl, which live as long
// as the program.
struct ResolveCase {
    std::string name;
    std::optional<std::string_view> commandLine;
    std::optional<std::string_view> environment;
    std::optional<std::string_view> xml;
    Kind kind;
    std::string url;
    std::string source;
};

class ResolveTest : public testing::TestWithParam<ResolveCase> {};

TEST_P(ResolveTest, TheFirstGivenWins) {
    const ResolveCase& c = GetParam();
    const auto choice = BackendSettings::Resolve(c.commandLine, c.environment, c.xml);
    EXPECT_EQ(choice.kind, c.kind) << "kind";
    EXPECT_EQ(choice.url, c.url) << "normalised URL";
    EXPECT_EQ(choice.source, c.source) << "where it came from";
}

// Rows that test precedence also fill the lower sources, so a wrong order would give another URL.
// "env.example:81" gains the http scheme on the way. An empty environment value falls through to
// the file, whereas "none" on the command line is a real choice and stops the search although two
// URLs follow it.
INSTANTIATE_TEST_SUITE_P(
    Order, ResolveTest,
    testing::Values(ResolveCase{"CommandLineFirst", "https://cli.example", "http://env.example", kFileUrl,
                                Kind::Url, "https://cli.example", "--backend-url"},
                    ResolveCase{"ThenEnvironment", std::nullopt, "env.example:81", kFileUrl, Kind::Url,
                                "http://env.example:81", "MERGE_RALLY_BACKEND_URL"},
                    ResolveCase{"EmptyEnvironmentIsNotGiven", std::nullopt, "", kFileUrl, Kind::Url,
                                "http://file.example:8080", "XML/Backend.xml"},
                    ResolveCase{"ThenTheFile", std::nullopt, std::nullopt, kFileUrl, Kind::Url,
                                "http://file.example:8080", "XML/Backend.xml"},
                    ResolveCase{"NoFileMeansEmbedded", std::nullopt, std::nullopt, std::nullopt,
                                Kind::Embedded, "", "default"},
                    ResolveCase{"NoneOnTheCommandLine", "none", "http://env.example", kFileUrl, Kind::None,
                                "", "--backend-url"},
                    ResolveCase{"EmbeddedInTheFile", std::nullopt, std::nullopt,
                                R"(<c><backend url="embedded"/></c>)", Kind::Embedded, "",
                                "XML/Backend.xml"}),
    [](const auto& info) { return info.param.name; });

TEST(BackendSettingsTest, HttpIsTheDefaultSchemeAndHttpsIsAccepted) {
    EXPECT_EQ(BackendSettings::Parse("127.0.0.1:9000", "t").url, "http://127.0.0.1:9000");
    // The scheme is lowercased but the host keeps its capitals, and only the slash at the end of
    // the path goes. The next line shows that surrounding blanks and repeated trailing slashes are
    // removed too.
    EXPECT_EQ(BackendSettings::Parse("HTTPS://Secure.example/base/", "t").url, "https://Secure.example/base");
    EXPECT_EQ(BackendSettings::Parse("  http://a.example//  ", "t").url, "http://a.example");
}

TEST(BackendSettingsTest, OtherSchemesAndMalformedValuesAreRefusedNamingTheirSource) {
    // The values cover unsupported schemes, a missing host, a blank inside the host, an empty
    // text, a query string and a path without a host. The empty text is refused here although
    // Resolve skips an empty environment value.
    for (std::string_view bad : {"file:///etc/passwd", "ftp://a.example", "http://", "http://a b", "",
                                 "http://a.example/?x=1", "http:///path"}) {
        try {
            BackendSettings::Parse(bad, "--backend-url");
            ADD_FAILURE() << "expected a refusal of \"" << bad << "\"";
        } catch (const std::invalid_argument& e) {
            // The message must name the source that was passed in, so that a user learns which
            // setting to correct. An exception of another type is not caught and fails the test.
            EXPECT_NE(std::string(e.what()).find("--backend-url"), std::string::npos) << e.what();
        }
    }
}

TEST(BackendSettingsTest, TheTimeOutComesFromTheFileAndDefaultsTo15Seconds) {
    EXPECT_DOUBLE_EQ(BackendSettings::Resolve(std::nullopt, std::nullopt, kFileUrl).timeoutSeconds, 4.5);
    // Even with no backend chosen the choice carries a usable time-out.
    EXPECT_DOUBLE_EQ(BackendSettings::Resolve("none", std::nullopt, std::nullopt).timeoutSeconds, 15.0);
    // nullopt means the file gives no usable value, for a number out of range as for text that is
    // not a number.
    EXPECT_EQ(BackendSettings::ReadConfigTimeout(R"(<c><backend timeout="-2"/></c>)"), std::nullopt)
        << "a non-positive time-out is ignored";
    EXPECT_EQ(BackendSettings::ReadConfigTimeout(R"(<c><backend timeout="abc"/></c>)"), std::nullopt);
}

TEST(BackendSettingsTest, TheShippedFileRunsTheEmbeddedBackendWithA15SecondTimeOut) {
    std::ifstream file(std::string(MR_DATA_DIR) + "/" + std::string(BackendSettings::ConfigFile));
    // Resolve also answers Embedded when it is given no file, so the checks below say something
    // about the shipped file only once it is known to open.
    ASSERT_TRUE(file) << "the configuration ships under data/";
    std::ostringstream text;
    text << file.rdbuf();
    const auto choice = BackendSettings::Resolve(std::nullopt, std::nullopt, text.str());
    EXPECT_EQ(choice.kind, Kind::Embedded);
    EXPECT_DOUBLE_EQ(choice.timeoutSeconds, 15.0);
}

} // namespace
