// The notice that progress is not being saved: shown through the game's toast once the game has
// one, repeated while the save cannot be written, silent while it can.
#include "framework/device/SaveStateNotice.h"

#include "engine/scene/GameObject.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/interface/GameFronts.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/store/FileSizeLimit.h"
#include "tests/engine/store/TempDirectory.h"

#include <string>
#include <vector>

using Kestrel::Framework::Device::SaveStateNotice;
using Kestrel::Framework::Interface::GameToastFront;
using Kestrel::Framework::Interface::IGameToast;

namespace {

// Stands in for the game's toast. It copies each message into a string, because a string_view does
// not keep its text alive.
struct RecordingToast : IGameToast {
    std::vector<std::string> shown;
    void ShowToast(std::string_view message) override { shown.emplace_back(message); }
};

class SaveStateNoticeTest : public EngineFixture {
protected:
    void TearDown() override {
        Engine::PlayerPrefs::Close();
        EngineFixture::TearDown();
    }
    // Runs frames of 0.1 seconds, about ten per second asked for. Rounding in the float sum can
    // shift the count by a step, so tests should leave a margin around a deadline.
    void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.1f)
            loop->Step(0.1f);
    }

    TestSupport::TempDirectory m_Dir;
};

} // namespace

TEST_F(SaveStateNoticeTest, AToastSaysProgressIsNotSavedWhileTheSaveCannotBeWritten) {
    Engine::PlayerPrefs::Open(m_Dir.Path());
    // There must be a save on disk already, since the store is later expected to open read-only on
    // it.
    Engine::PlayerPrefs::SetInt("coins", 10);
    Engine::PlayerPrefs::Close(); // a save on disk, closed
    RecordingToast toast;
    {
        // Has to be in force before Open, and it holds until Lift below. The captured stderr is
        // discarded, which keeps output from the failing open out of the test log.
        TestSupport::FileSizeLimit full(16 * 1024); // no room for SQLite's shared memory
        ::testing::internal::CaptureStderr();
        Engine::PlayerPrefs::Open(m_Dir.Path());
        ::testing::internal::GetCapturedStderr();
        ASSERT_FALSE(Engine::PlayerPrefs::IsSaving()) << "the save is open read-only";
        auto* notice = Engine::GameObject::Create("SaveStateNotice")->AddComponent<SaveStateNotice>();
        Frames(3.0f);
        EXPECT_EQ(notice->noticesShown(), 0) << "without a toast of the game the notice waits";
        auto token = GameToastFront::Install(toast);
        Frames(1.5f);
        ASSERT_EQ(toast.shown.size(), 1u) << "the notice is shown once the game can show it";
        EXPECT_EQ(toast.shown[0], SaveStateNotice::kText) << "it says that progress is not saved";
        // The 30 seconds must stay below kRepeatSeconds, and the step after it must not reach a
        // second repeat; a much shorter interval would break both counts.
        Frames(30.0f);
        EXPECT_EQ(toast.shown.size(), 1u) << "not repeated at once";
        Frames(SaveStateNotice::kRepeatSeconds);
        EXPECT_EQ(toast.shown.size(), 2u) << "repeated while the save still cannot be written";
        // Lifting the limit is followed by a write and a Save before the store is expected to
        // report that it saves again.
        full.Lift();
        Engine::PlayerPrefs::SetInt("coins", 11);
        Engine::PlayerPrefs::Save();
        ASSERT_TRUE(Engine::PlayerPrefs::IsSaving()) << "the save is written again";
        // Two whole intervals, long enough for another notice if the component still took the save
        // as failing.
        Frames(2.0f * SaveStateNotice::kRepeatSeconds);
        EXPECT_EQ(toast.shown.size(), 2u) << "no notice while progress is saved";
    }
}
