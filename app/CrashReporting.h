#pragma once
// The game's crash reporting set-up: the native crash capture and the terminate handler from the
// very start, the exception reporter as a persistent object of the first scene, and the
// --debug-crash triggers that tests use to check the whole path.
#include <string_view>

class CrashReporting {
public:
    // Before anything that may crash: records go to <save>/crashes, uncaught exceptions reach
    // the unhandled-exception event.
    static void InstallCapture();
    // The exception reporter (ReportExceptionBusiness), kept across scene loads.
    static void CreateReporter();
    // "native" or "exception": a kept object that faults, or throws, in its first Update.
    static void ArmDebugCrash(std::string_view kind);
};
