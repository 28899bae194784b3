#pragma once
// What the device services share: the platform kinds, the results and targets of opening
// another app, the permission request codes and the permission bit set, the names of the
// device events, and two event records nothing in the system fills yet.
#include "framework/util/IClear.h"

#include <string_view>

namespace Kestrel::Framework::Device {

class DeviceDefine {
public:
    DeviceDefine() = delete;

    enum class DeviceType : int { UnKnow = 0, Android = 1, IOS = 2, Windows = 3 };
    enum class DeviceRunAppResult : int {
        Success = 0,
        Fail = 1,
        FailBecauseNoApp = 2,
        FailBecausePermissionDenied = 3
    };
    enum class DeviceRunAppName : int { WeChat = 0, QQ = 1, AppleStoreComment = 2 };
    enum class DevicePermissionCode : int {
        Storage = 0,
        RecordAudio = 1,
        Nearby = 2,
        ScanQrCode = 3,
        Voip = 100
    };

    // A bit set of Android permissions; the combinations are the groups the game asks for.
    enum class DevicePermissionType : int {
        None = 0,
        ReadCalendar = 1,
        WriteCalendar = 2,
        Camera = 4,
        ReadContacts = 8,
        WriteContacts = 16,
        GetAccounts = 32,
        FineLocation = 64,
        CoarseLocation = 128,
        RecordAudio = 256,
        ReadPhoneState = 512,
        CallPhone = 1024,
        ReadCallLog = 2048,
        WriteCallLog = 4096,
        AddVoiceMail = 8192,
        UseSip = 16384,
        ProcessOutgoingCalls = 32768,
        BodySensors = 65536,
        SendSMS = 131072,
        ReceiveSMS = 262144,
        ReadSMS = 524288,
        ReceiveWapPush = 1048576,
        ReceiveMMS = 2097152,
        ReadExternalStorage = 8388608,
        WriteExternalStorage = 16777216,
        Nearby = 192,       // fine + coarse location
        ScanQrCode = 4,     // camera
        Storage = 25165824, // read + write external storage
        Voip = 25166080,    // storage + record audio
    };

    // Device event names, the "event" of an OnDeviceEvent message.
    class DeviceEventType {
    public:
        static constexpr std::string_view SplashScreenOk = "SplashScreenOk";
        static constexpr std::string_view ReceiveRunAppUri = "ReceiveRunAppUri";
    };

    enum class BatteryStatus : int { Unknown = 0, Charging = 1, Discharging = 2, NotCharging = 3, Full = 4 };

    class BatteryArgs : public Utility::IClear {
    public:
        int percent = 0;
        bool recharge = false;
        BatteryStatus batteryStatus = BatteryStatus::Unknown;

        void Clear() override {
            percent = 0;
            recharge = false;
            batteryStatus = BatteryStatus::Unknown;
        }
    };

    struct DeviceLocation {
        double Latitude = 0.0;
        double Longitude = 0.0;
        int AdCode = 0;
    };
};

constexpr DeviceDefine::DevicePermissionType operator|(DeviceDefine::DevicePermissionType a,
                                                       DeviceDefine::DevicePermissionType b) {
    return static_cast<DeviceDefine::DevicePermissionType>(static_cast<int>(a) | static_cast<int>(b));
}

} // namespace Kestrel::Framework::Device
