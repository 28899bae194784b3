#pragma once
// Shared pieces of the log tests: a private folder per test (cases run as parallel processes),
// a preference store opened in it, and the engine console captured.
#include "engine/log/Debug.h"
#include "engine/store/PlayerPrefs.h"
#include "framework/log/KSLog.h"
#include "framework/log/LogGlobalContext.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace LogTestSupport {

// Records the engine console's message stream while it lives.
class ConsoleRecorder {
public:
    struct Entry {
        Engine::LogType type;
        std::string message;
        bool operator==(const Entry&) const = default;
    };

    ConsoleRecorder() { Engine::Debug::AddLogMessageListener({this, &ConsoleRecorder::OnMessage}); }
    ~ConsoleRecorder() { Engine::Debug::RemoveLogMessageListener({this, &ConsoleRecorder::OnMessage}); }
    ConsoleRecorder(const ConsoleRecorder&) = delete;
    ConsoleRecorder& operator=(const ConsoleRecorder&) = delete;

    std::vector<Entry> entries;

private:
    void OnMessage(std::string_view message, std::string_view, Engine::LogType type) {
        entries.push_back({type, std::string(message)});
    }
};

inline std::ostream& operator<<(std::ostream& out, const ConsoleRecorder::Entry& entry) {
    return out << "{type " << static_cast<int>(entry.type) << ", \"" << entry.message << "\"}";
}

inline std::filesystem::path FreshFolder(const std::string& tag) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("mr-" + tag + "-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A test with its own folder, preference store and a clean facade.
class LogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = FreshFolder("log");
        Engine::PlayerPrefs::Open(m_dir / "prefs");
        Kestrel::Framework::Utility::KSLog::Init(nullptr);
        Kestrel::Framework::Utility::LogGlobalContext::Clear();
    }
    void TearDown() override {
        Kestrel::Framework::Utility::KSLog::Init(nullptr);
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_dir;
};

} // namespace LogTestSupport
