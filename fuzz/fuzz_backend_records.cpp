// The backend records read from reply bodies (and the retry queue from its stored text) on
// arbitrary bytes: the first byte picks the record. A body must give a record or a RecordError,
// and an accepted record must write a text that reads back to the same record.
#include "framework/update/Account.h"
#include "framework/update/InviationCode.h"
#include "framework/update/RecordJson.h"
#include "framework/update/Team.h"
#include "framework/update/UpdateBindAccountData.h"
#include "framework/update/UpdateBindTeamData.h"
#include "framework/update/UpdateCode.h"
#include "framework/update/UpdateData.h"
#include "fuzz/FuzzSupport.h"
#include "login/RetryData.h"

#include <cstdlib>

namespace {

namespace Update = Kestrel::Framework::Update;

template <class R> void Read(std::string_view body) {
    R record;
    try {
        record = Update::RecordJson::FromJson<R>(body);
    } catch (const Update::RecordError&) {
        return;
    }
    const std::string written = Update::RecordJson::ToJson(record);
    try {
        if (Update::RecordJson::ToJson(Update::RecordJson::FromJson<R>(written)) != written)
            std::abort(); // a record written and read back is the same record
    } catch (const Update::RecordError&) {
        std::abort(); // what the record writes, it reads
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view body = Fuzz::Text(data + 1, size - 1);
    switch (data[0] % 8) {
    case 0:
        Read<Update::UpdateData>(body);
        break;
    case 1:
        Read<Update::InviationCode>(body);
        break;
    case 2:
        Read<Update::Team>(body);
        break;
    case 3:
        Read<Update::Account>(body);
        break;
    case 4:
        Read<Update::UpdateBindTeamData>(body);
        break;
    case 5:
        Read<Update::UpdateBindAccountData>(body);
        break;
    case 6:
        Read<Update::UpdateCode>(body);
        break;
    default:
        Read<RetryData>(body);
        break;
    }
    return 0;
}
