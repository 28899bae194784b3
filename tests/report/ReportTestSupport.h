#pragma once
// The exception reporter's tests: the phone build's SDK roles over the simulated plug-ins (so a
// report is the plug-in call "reportException" with its five arguments), a private save folder
// (the crash records' home), and the reporter as a scene component.
#include "tests/framework/sdk/SdkTestSupport.h"

#include "engine/platform/AppPaths.h"
#include "report/ReportExceptionBusiness.h"

#include <string>
#include <vector>

namespace ReportTestSupport {

// One "reportException" call as the plug-in received it.
struct Report {
    int type = 0;
    std::string name;
    std::string reason;
    std::string stackTrace;
    bool quitProgram = true;
};

class ReportFixture : public SdkTestSupport::SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Engine::AppPaths::SetPersistentDataPathOverride(m_saveDir.Path());
        UseAndroidBuild();
        enginePlugin->answers().versionCode = 321;
        Engine::Debug::SetConsoleEnabled(false);
    }
    void TearDown() override {
        ReportExceptionBusiness::SetCurrentStackTraceSource({});
        Engine::Debug::SetConsoleEnabled(true);
        SdkFixture::TearDown();
        Engine::AppPaths::SetPersistentDataPathOverride({});
    }

    ReportExceptionBusiness* CreateReporter() {
        return Engine::GameObject::Create("ReportExceptionBusiness")->AddComponent<ReportExceptionBusiness>();
    }

    std::vector<Report> Reports() const {
        std::vector<Report> reports;
        for (const auto& call : java->CallsOf("reportException")) {
            Report r;
            r.type = call.args.at(0).AsInt();
            r.name = call.args.at(1).AsString().value_or("<null>");
            r.reason = call.args.at(2).AsString().value_or("<null>");
            r.stackTrace = call.args.at(3).AsString().value_or("<null>");
            r.quitProgram = call.args.at(4).AsBool();
            reports.push_back(std::move(r));
        }
        return reports;
    }

    TestSupport::TempDirectory m_saveDir;
};

} // namespace ReportTestSupport
