/*
 * Saves an XML document through a sibling temporary file that is renamed over the target.
 */
#include "framework/setting/XmlDocumentExtension.h"

#include <pugixml.hpp>

#include <fstream>
#include <stdexcept>
#include <system_error>

namespace Kestrel::Framework::Setting {

void XmlDocumentExtension::SaveWithoutDom(const pugi::xml_document& document,
                                          const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".saving";
    bool written = false;
    {
        // The stream closes at the end of this block whatever happens inside it.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
            // Flushed before the state is tested, so that errors in buffered output count as a
            // failed write.
            out.flush();
            written = static_cast<bool>(out);
        }
    }
    std::error_code ec;
    if (written)
        std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        // This overwrites the rename's error code, which is harmless because the branch is already
        // chosen and the exception names only the path.
        std::filesystem::remove(temporary, ec);
        throw std::runtime_error("SaveWithoutDom: cannot write " + path.string());
    }
}

} // namespace Kestrel::Framework::Setting
