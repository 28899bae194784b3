/*
 * Checks how resource paths without an extension are matched to text files in the data folder,
 * which path spellings are refused, and which folders Application reports. UseTempData comes
 * before WriteData in the tests, so the files land in a temporary folder.
 */
#include "../EngineFixture.h"

#include "engine/resources/Resources.h"

using Engine::Resources;

namespace {
using TextResources = EngineFixture;
} // namespace

TEST_F(TextResources, PathsMapToFilesWithTheFirstKnownExtension) {
    UseTempData();
    WriteData("XML/Quill.xml", "<log/>");
    WriteData("tables/items.json", "[]");
    WriteData("notes/readme.txt", "hello");
    // value_or turns a missing file into "?", so a failed load shows up as a plain mismatch.
    EXPECT_EQ(Resources::LoadText("XML/Quill").value_or("?"), "<log/>") << "XML/Quill -> XML/Quill.xml";
    EXPECT_EQ(Resources::LoadText("tables/items").value_or("?"), "[]");
    EXPECT_EQ(Resources::LoadText("notes/readme").value_or("?"), "hello");
    EXPECT_EQ(Resources::LoadText("XML/Quill.xml").value_or("?"), "<log/>")
        << "an explicit extension is kept";
    EXPECT_FALSE(Resources::LoadText("XML/Missing").has_value()) << "absent";
}

TEST_F(TextResources, PathsThatCouldLeaveTheDataFolderAreRefused) {
    UseTempData();
    WriteData("inside.txt", "x");
    // Spellings such as "a//b" and "a/" stay inside the folder but are refused as well.
    for (const char* path : {"", "/etc/passwd", "../inside", "a/../inside", "a\\b", "a//b", "./inside", "a/"})
        EXPECT_FALSE(Resources::IsSafePath(path)) << '"' << path << "\" is refused";
    EXPECT_TRUE(Resources::IsSafePath("XML/Quill"));
}

TEST_F(TextResources, ApplicationNamesItsVersionAndFolders) {
    // Has to be changed together with the project version.
    EXPECT_EQ(Engine::Application::version(), "0.1.0") << "the project version";
    UseTempData();
    EXPECT_EQ(Engine::Application::dataPath(), dataDir) << "the override wins";
    EXPECT_EQ(Engine::Application::streamingAssetsPath(), dataDir);
}
