/*
 * Checks the sound and music switches of Contains against a PlayerPrefs store in a temporary
 * directory, opened and closed around each test. One table lists both switches so that the same
 * steps run on each, and the test reads the store directly beside the getters to see what was
 * really written.
 */
#include "tests/game/board/BoardTempDirectory.h"

#include "engine/store/PlayerPrefs.h"
#include "game/core/Contains.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using Engine::PlayerPrefs;

class ContainsSoundTest : public testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(m_Directory.Path()); }
    void TearDown() override { PlayerPrefs::Close(); }
    BoardTempDirectory m_Directory;
};

// One switch as data. Captureless lambdas convert to these plain function pointers, and each
// lambda picks the getter or the setter from two overloads of one name.
struct Switch {
    const char* name;
    std::string_view key;
    bool (*get)();
    void (*set)(bool);
};

const Switch kSwitches[] = {
    {"sound", Contains::KeyIsSoundOn, [] { return Contains::IsSoundOn(); },
     [](bool v) { Contains::IsSoundOn(v); }},
    {"music", Contains::KeyIsMusicOn, [] { return Contains::IsMusicOn(); },
     [](bool v) { Contains::IsMusicOn(v); }},
};

TEST_F(ContainsSoundTest, SwitchesAreStoredAsIntsAndAMissingKeyIsOn) {
    EXPECT_EQ(Contains::KeyIsSoundOn, "IsSoundOn") << "sound key";
    EXPECT_EQ(Contains::KeyIsMusicOn, "IsMusicOn") << "music key";
    for (const Switch& s : kSwitches) {
        EXPECT_FALSE(PlayerPrefs::HasKey(s.key)) << s.name << ": fresh store";
        EXPECT_TRUE(s.get()) << s.name << ": a missing key reads as on";
        EXPECT_FALSE(PlayerPrefs::HasKey(s.key)) << s.name << ": reading writes nothing";

        s.set(false);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), 0) << s.name << ": off is stored as 0";
        EXPECT_FALSE(s.get()) << s.name << ": reads off";
        s.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(s.key, -1), 1) << s.name << ": on is stored as 1";
        EXPECT_TRUE(s.get()) << s.name << ": reads on";

        // 2 tells a check for exactly 1 from a check for non-zero, which would read it as on.
        PlayerPrefs::SetInt(s.key, 2);
        EXPECT_FALSE(s.get()) << s.name << ": only a stored 1 is on";
        PlayerPrefs::SetInt(s.key, 0);
        EXPECT_FALSE(s.get()) << s.name << ": the store is read on every access, nothing cached";
    }
}

TEST_F(ContainsSoundTest, SwitchesSurviveARestartAndStayIndependent) {
    Contains::IsSoundOn(false);
    // Closing and reopening the same directory plays the restart, so the value has to come back
    // from storage.
    PlayerPrefs::Close();
    PlayerPrefs::Open(m_Directory.Path());
    EXPECT_FALSE(Contains::IsSoundOn()) << "sound stays off after a restart";
    EXPECT_TRUE(Contains::IsMusicOn()) << "music untouched by the sound switch";
}

} // namespace
