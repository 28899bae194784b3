// The XML configurations on arbitrary text: the first byte picks the logging configuration
// ("XML/Quill") or the define switches ("XML/DefineConfig.xml").
#include "framework/log/QuillConfig.h"
#include "framework/setting/DefineConfigMgr.h"
#include "fuzz/FuzzSupport.h"

using Kestrel::Framework::Utility::QuillConfig;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view xml = Fuzz::Text(data + 1, size - 1);
    std::string error;
    if (data[0] & 1)
        QuillConfig::Parse(xml, "XML/Quill", &error);
    else
        Kestrel::Framework::Setting::DefineConfigMgr::ParseDefines(xml, &error);
    return 0;
}
