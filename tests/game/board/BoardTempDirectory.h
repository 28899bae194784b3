#pragma once
// A fresh directory under the test temp folder, removed with everything in it on destruction.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

class BoardTempDirectory {
public:
    BoardTempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-board-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed for " + pattern);
        m_Path = pattern;
    }
    ~BoardTempDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    BoardTempDirectory(const BoardTempDirectory&) = delete;
    BoardTempDirectory& operator=(const BoardTempDirectory&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

    // Writes a file below the directory and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view text) const {
        const std::filesystem::path file = m_Path / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path m_Path;
};
