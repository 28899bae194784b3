// Base folders, the join rule, and writing XML documents.
#include "framework/setting/FileManager.h"

#include "engine/platform/AppPaths.h"
#include "engine/resources/Application.h"
#include "framework/setting/XmlDocumentExtension.h"
#include "tests/framework/log/LogTestSupport.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Kestrel::Framework::Setting::FileManager;
using Kestrel::Framework::Setting::XmlDocumentExtension;

// One pair of slashes meeting at the joint is merged into one, and one is added where neither side
// has it. Further slashes stay, so "dir//" and "//file" keep three of their four. A backslash does
// not count as a slash, and an empty part still gets the joining slash.
TEST(FileManagerPathTest, CombinePathKeepsExactlyOneSlashAtTheJoint) {
    struct Case {
        std::string a, b, joined;
    };
    const std::vector<Case> cases = {
        {"dir/", "/file.xml", "dir/file.xml"},
        {"dir", "file.xml", "dir/file.xml"},
        {"dir/", "file.xml", "dir/file.xml"},
        {"dir", "/file.xml", "dir/file.xml"},
        {"dir//", "//file", "dir///file"},
        {"dir\\", "file", "dir\\/file"},
        {"", "file", "/file"},
        {"dir", "", "dir/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileManager::CombinePath(c.a, c.b), c.joined) << "\"" << c.a << "\" + \"" << c.b << "\"";
}

class FileManagerTest : public ::testing::Test {
protected:
    // The folder overrides are set before the old instance is disposed, so the next Instance()
    // call starts over with this test's folders. HasInstance() is asked first so that no manager
    // is made just to be disposed.
    void SetUp() override {
        m_dir = LogTestSupport::FreshFolder("files");
        Engine::Application::SetDataPathOverride(m_dir / "package");
        Engine::AppPaths::SetPersistentDataPathOverride(m_dir / "user");
        Engine::AppPaths::SetTemporaryCachePathOverride(m_dir / "cache");
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
    }
    // The manager goes first and the overrides are emptied before the folder is deleted, so
    // nothing is left pointing into a removed folder.
    void TearDown() override {
        if (FileManager::HasInstance())
            FileManager::Instance().Dispose();
        Engine::Application::SetDataPathOverride({});
        Engine::AppPaths::SetPersistentDataPathOverride({});
        Engine::AppPaths::SetTemporaryCachePathOverride({});
        std::filesystem::remove_all(m_dir);
    }
    // generic_string() gives forward slashes on every platform, which lets the result be compared
    // as text with the manager's paths.
    std::string Path(const std::string& tail) const { return (m_dir / tail).generic_string(); }

    std::filesystem::path m_dir;
};

TEST_F(FileManagerTest, BaseFoldersFollowTheEngineFolders) {
    FileManager& files = FileManager::Instance();
    EXPECT_EQ(files.GetIFSWorkPath(), Path("package")) << "the desktop package is the data folder itself";
    EXPECT_EQ(files.GetIFSWorkPath("XML/DefineConfig.xml"), Path("package/XML/DefineConfig.xml"));
    EXPECT_EQ(files.GetIFSUpdatePath(), Path("user/RuntimeAssets/UpdateAssets"));
    EXPECT_EQ(files.GetIFSUpdatePath("/a.bin"), Path("user/RuntimeAssets/UpdateAssets/a.bin"));
    EXPECT_TRUE(FileManager::IsDirectoryExist(Path("user/RuntimeAssets/UpdateAssets"))) << "Init creates it";
    EXPECT_TRUE(FileManager::IsDirectoryExist(files.GetCachePath())) << "Init creates the cache folder";
}

TEST_F(FileManagerTest, CreateDirectoryTellsWhetherItCreated) {
    const std::string fresh = Path("made/deep");
    EXPECT_FALSE(FileManager::IsDirectoryExist(fresh));
    EXPECT_TRUE(FileManager::CreateDirectory(fresh)) << "a new folder (and its parents) is created";
    EXPECT_TRUE(FileManager::IsDirectoryExist(fresh));
    // The result tells whether this call made the folder, so false for an existing folder is no
    // failure.
    EXPECT_FALSE(FileManager::CreateDirectory(fresh)) << "an existing folder gives false";
}

TEST_F(FileManagerTest, SaveWithoutDomWritesIndentedUtf8WithoutBom) {
    pugi::xml_document document;
    auto root = document.append_child("config");
    auto define = root.append_child("define");
    define.append_attribute("name") = "名字";
    define.append_attribute("value") = "true";
    const std::filesystem::path file = m_dir / "out.xml";
    // The unnamed stream closes the file at the end of the statement, so the save meets a finished
    // older file that it has to replace.
    std::ofstream(file) << "old content";

    XmlDocumentExtension::SaveWithoutDom(document, file);
    const std::string text = LogTestSupport::ReadFile(file);
    ASSERT_FALSE(text.empty());
    EXPECT_FALSE(text.starts_with("\xEF\xBB\xBF")) << "no byte-order mark";
    // The searched text starts with a line break and two spaces, so it proves the indentation as
    // well as the unescaped characters.
    EXPECT_NE(text.find("\n  <define name=\"名字\" value=\"true\" />"), std::string::npos)
        << "children indented, UTF-8 kept as is:\n"
        << text;
    EXPECT_FALSE(std::filesystem::exists(m_dir / "out.xml.saving")) << "no temporary file left";
}

TEST_F(FileManagerTest, SaveWithoutDomRaisesWhenItCannotWrite) {
    pugi::xml_document document;
    document.append_child("config");
    // The parent folder is missing on purpose: the save does not create it and has to raise.
    const std::filesystem::path file = m_dir / "no-such-folder" / "out.xml";
    EXPECT_THROW(XmlDocumentExtension::SaveWithoutDom(document, file), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
