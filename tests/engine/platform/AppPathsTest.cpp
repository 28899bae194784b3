/*
 * Checks how the save folder and the cache folder are resolved from an override, the app's own
 * variable, the XDG variable and HOME. The two table tests pass their cases to RunCases, which
 * gives each case a fresh temp root and an environment holding just the variables the case lists.
 * Environment and overrides belong to the whole process, so EnvironmentGuard puts the variables
 * back and clears the overrides after each case. The last test covers folder creation by itself,
 * including the failure path.
 */
#include "engine/platform/AppPaths.h"

#include "tests/engine/store/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

using Engine::AppPaths;

namespace {

// A variable used in a case table must also be in this list: RunCases clears these names and the
// guard restores them, so one left out would leak from case to case and from the developer's shell
// into the results.
const std::vector<std::string> kVariables = {"MERGE_RALLY_SAVE_DIR", "MERGE_RALLY_CACHE_DIR", "XDG_DATA_HOME",
                                             "XDG_CACHE_HOME", "HOME"};

// Saves the variables the resolution reads and puts them back afterwards.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        for (const std::string& name : kVariables) {
            const char* value = std::getenv(name.c_str());
            // nullopt keeps "was not set" apart from "was set to an empty string", so the
            // destructor knows whether to unset the variable or write it back.
            m_Saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~EnvironmentGuard() {
        for (const auto& [name, value] : m_Saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        // A case without an override relies on this reset: the "cli" override of the first case
        // would otherwise still win in the second.
        AppPaths::SetPersistentDataPathOverride({});
        AppPaths::SetTemporaryCachePathOverride({});
    }

private:
    std::map<std::string, std::optional<std::string>> m_Saved;
};

struct Case {
    const char* name;
    std::map<std::string, std::string> environment; // relative to the temp root; "" stays empty
    const char* override;                           // relative to the temp root, or nullptr
    const char* expected;                           // relative to the temp root
};

// The persistent flag picks both the override setter and the getter, so the same loop serves the
// data table and the cache table.
void RunCases(const std::vector<Case>& cases, bool persistent) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must exist before the variables are cleared, since its constructor records them. Its
        // destructor also runs when the ASSERT below leaves the function early.
        EnvironmentGuard guard;
        TestSupport::TempDirectory root;
        for (const std::string& name : kVariables) {
            ::unsetenv(name.c_str());
        }
        for (const auto& [name, value] : c.environment) {
            // Values are joined to the root unless they are empty or start with a dot. "xdg" is
            // set as root/xdg, while "./relative" and "" reach the resolver unchanged and exercise
            // its handling of relative and empty values. The temporary path lives until setenv has
            // returned, which copies the string.
            const bool absolute = !value.empty() && value[0] != '.';
            ::setenv(name.c_str(), absolute ? (root.Path() / value).c_str() : value.c_str(), 1);
        }
        if (c.override != nullptr) {
            (persistent ? AppPaths::SetPersistentDataPathOverride
                        : AppPaths::SetTemporaryCachePathOverride)(root.Path() / c.override);
        }
        const auto path = persistent ? AppPaths::PersistentDataPath() : AppPaths::TemporaryCachePath();
        EXPECT_EQ(path, root.Path() / c.expected) << "the folder comes from the first source that is set";
        EXPECT_TRUE(std::filesystem::is_directory(path)) << "the folder is created";
        // The struct keyword is needed because stat is also the name of the function called below.
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        // The mask drops the file type bits and leaves the permissions. A folder made with the
        // usual mode 0777 under umask 022 would show 0755 and fail here.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "a created folder is private to the user";
    }
}

} // namespace

// Weaker sources stay set in the cases for the stronger ones, so a pass shows the order of
// precedence. The override and the app variable name the folder itself, while the other two are
// base folders: XDG_DATA_HOME=root/xdg gives root/xdg/merge-rally.
TEST(AppPathsTest, PersistentDataFolderFollowsOverrideThenEnvironmentThenXdgThenHome) {
    RunCases(
        {
            {"override wins",
             {{"MERGE_RALLY_SAVE_DIR", "env"}, {"XDG_DATA_HOME", "xdg"}, {"HOME", "home"}},
             "cli",
             "cli"},
            {"app variable",
             {{"MERGE_RALLY_SAVE_DIR", "env"}, {"XDG_DATA_HOME", "xdg"}, {"HOME", "home"}},
             nullptr,
             "env"},
            {"empty app variable is unset",
             {{"MERGE_RALLY_SAVE_DIR", ""}, {"XDG_DATA_HOME", "xdg"}, {"HOME", "home"}},
             nullptr,
             "xdg/merge-rally"},
            {"xdg data home", {{"XDG_DATA_HOME", "xdg"}, {"HOME", "home"}}, nullptr, "xdg/merge-rally"},
            {"relative xdg is ignored",
             {{"XDG_DATA_HOME", "./relative"}, {"HOME", "home"}},
             nullptr,
             "home/.local/share/merge-rally"},
            {"home", {{"HOME", "home"}}, nullptr, "home/.local/share/merge-rally"},
            {"the cache variable does not move data",
             {{"MERGE_RALLY_CACHE_DIR", "cache"}, {"HOME", "home"}},
             nullptr,
             "home/.local/share/merge-rally"},
        },
        true);
}

// Same order as for the data folder, but HOME leads to .cache instead of .local/share. The last
// case is the reverse of the one above: the save variable must not affect the cache.
TEST(AppPathsTest, CacheFolderFollowsOverrideThenEnvironmentThenXdgThenHome) {
    RunCases(
        {
            {"override wins", {{"MERGE_RALLY_CACHE_DIR", "env"}, {"XDG_CACHE_HOME", "xdg"}}, "cli", "cli"},
            {"app variable", {{"MERGE_RALLY_CACHE_DIR", "env"}, {"XDG_CACHE_HOME", "xdg"}}, nullptr, "env"},
            {"xdg cache home", {{"XDG_CACHE_HOME", "xdg"}, {"HOME", "home"}}, nullptr, "xdg/merge-rally"},
            {"home", {{"HOME", "home"}}, nullptr, "home/.cache/merge-rally"},
            {"the save variable does not move the cache",
             {{"MERGE_RALLY_SAVE_DIR", "save"}, {"HOME", "home"}},
             nullptr,
             "home/.cache/merge-rally"},
        },
        false);
}

TEST(AppPathsTest, EnsureDirectoryReportsAFolderThatCannotBeCreated) {
    TestSupport::TempDirectory root;
    const auto file = root.Path() / "file";
    // The parent of the file is the temp root itself; create_directory accepts a folder that
    // already exists.
    std::filesystem::create_directory(file.parent_path());
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    ::testing::internal::CaptureStderr();
    // Has to run between the start of the capture and GetCapturedStderr, which ends it.
    const bool created = AppPaths::EnsureDirectory(file / "sub");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(created) << "a folder cannot be made under a regular file";
    // The path looked for is a prefix of the requested file/sub, so a message naming either one
    // passes.
    EXPECT_NE(log.find((file).string()), std::string::npos) << "the error names the path: " << log;
    EXPECT_TRUE(AppPaths::EnsureDirectory(root.Path() / "x" / "y" / "z")) << "missing parents are created";
}
