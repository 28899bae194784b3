#pragma once
// Writing an XML document to a file the way the framework's files are written: UTF-8 without a
// byte-order mark, indented. The file is replaced only once the whole document is written (a
// temporary file beside it is renamed over it), so a failed or interrupted save leaves the old
// file intact. A failure is raised to the caller as std::runtime_error naming the file.
#include <filesystem>

namespace pugi {
class xml_document;
}

namespace Kestrel::Framework::Setting {

class XmlDocumentExtension {
public:
    static void SaveWithoutDom(const pugi::xml_document& document, const std::filesystem::path& path);
};

} // namespace Kestrel::Framework::Setting
