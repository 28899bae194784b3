/*
 * The preprocessor picks the answer, so nothing is tested at run time.
 */
#include "framework/util/DeviceUtil.h"

namespace Kestrel::Framework::Utility {

bool DeviceUtil::IsOnWindows() {
#if defined(_WIN32)
    return true;
#else
    return false;
#endif
}

} // namespace Kestrel::Framework::Utility
